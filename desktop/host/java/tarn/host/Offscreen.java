package tarn.host;

import java.awt.image.BufferedImage;
import java.nio.ByteBuffer;

/** An OpenGL ES 2 context on a pbuffer, current on the thread that made it. It needs no display. */
public final class Offscreen implements AutoCloseable {
    static {
        Build.load("tarn_host");
    }

    private final int width;
    private final int height;
    private long pbuffer;

    public Offscreen(int width, int height) {
        this(width, height, false);
    }

    /** Antialiasing is a wish, which a driver without multisampling ignores. */
    public Offscreen(int width, int height, boolean antialiased) {
        this.width = width;
        this.height = height;
        pbuffer = create(width, height, antialiased);
        if (pbuffer == 0) throw new HostException("cannot make an OpenGL ES 2 context of " + width + "x" + height);
    }

    /** The picture last drawn, upright and opaque. Leaves this context current. */
    public BufferedImage read() {
        ByteBuffer rgba = ByteBuffer.allocateDirect(width * height * Integer.BYTES);
        if (pbuffer == 0 || !readPixels(pbuffer, width, height, rgba)) throw new HostException("cannot read the frame");

        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int y = height - 1; y >= 0; y--) {
            for (int x = 0; x < width; x++) picture.setRGB(x, y, rgba.getInt() >>> Byte.SIZE);
        }
        return picture;
    }

    /** Shows the frame just drawn, as a window's swap would; the host calls it after each frame's swap. */
    public void present() {
        if (pbuffer == 0 || !present(pbuffer)) throw new HostException("cannot show the frame");
    }

    /** Takes the oldest GL error of the context that is current on this thread; 0 when there is none. */
    public static native int glError();

    @Override
    public void close() {
        destroy(pbuffer);
        pbuffer = 0;
    }

    private static native long create(int width, int height, boolean antialiased);
    private static native boolean present(long pbuffer);
    private static native boolean readPixels(long pbuffer, int width, int height, ByteBuffer rgba);
    private static native void destroy(long pbuffer);
}
