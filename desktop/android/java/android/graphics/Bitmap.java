package android.graphics;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/** Rows of pixels, top row first, in memory that native code can lock. The AndroidBitmap calls use the fields. */
public final class Bitmap {
    public static final int RGBA_8888 = 1;
    public static final int RGB_565 = 4;
    public static final int RGBA_4444 = 7;
    public static final int A_8 = 8;

    public final int width;
    public final int height;
    /** One of the constants, or any other number. */
    public final int format;
    /** Bytes from one row to the next. */
    public final int stride;
    /** Direct, and in the machine's byte order. */
    public final ByteBuffer pixels;

    private volatile boolean readable = true;
    private volatile boolean recycled;
    private volatile int locks;

    /** A bitmap with every byte 0. */
    public Bitmap(int width, int height, int format, int stride) {
        this(width, height, format, stride, ByteBuffer.allocateDirect(Math.multiplyExact(stride, height)));
    }

    /** A bitmap over a direct buffer. The sizes are taken on trust, and native code sees them as unsigned. */
    public Bitmap(int width, int height, int format, int stride, ByteBuffer pixels) {
        this.width = width;
        this.height = height;
        this.format = format;
        this.stride = stride;
        this.pixels = pixels.order(ByteOrder.nativeOrder());
    }

    /** From now on the pixels cannot be locked. */
    public void recycle() {
        recycled = true;
    }

    /** From now on even the size and format cannot be read. */
    public void invalidate() {
        recycle();
        readable = false;
    }

    /** Whether native code has locked the pixels and not yet unlocked them. */
    public boolean isLocked() {
        return locks > 0;
    }
}
