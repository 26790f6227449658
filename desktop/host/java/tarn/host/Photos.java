package tarn.host;

import android.graphics.Bitmap;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/** Pictures on their way from a file to a scene, and from a frame to a file. */
public final class Photos {
    private Photos() {}

    /** Reads any format that the JDK knows as an RGBA_8888 bitmap. */
    public static Bitmap read(Path file) {
        try {
            BufferedImage picture = ImageIO.read(file.toFile());
            if (picture == null) throw new IOException("unknown format");
            return toBitmap(picture);
        } catch (IOException | RuntimeException | OutOfMemoryError e) { // the decoders throw all three at damaged files
            throw new HostException("cannot read the photo " + file);
        }
    }

    /** An RGBA_8888 copy, with alpha premultiplied as a phone has it. */
    public static Bitmap toBitmap(BufferedImage picture) {
        int width = picture.getWidth();
        Bitmap bitmap = new Bitmap(width, picture.getHeight(), Bitmap.RGBA_8888, width * Integer.BYTES);
        for (int y = 0; y < bitmap.height; y++) {
            for (int argb : picture.getRGB(0, y, width, 1, null, 0, width)) {
                int alpha = argb >>> 24;
                bitmap.pixels.put(scale(argb >> 16, alpha)).put(scale(argb >> 8, alpha)).put(scale(argb, alpha));
                bitmap.pixels.put((byte) alpha);
            }
        }
        bitmap.pixels.rewind();
        return bitmap;
    }

    public static void writePng(BufferedImage picture, Path file) {
        // Given a file that it cannot create, ImageIO prints a stack trace of its own; given a stream, it never does.
        try (var stream = Files.newOutputStream(file)) {
            ImageIO.write(picture, "png", stream);
        } catch (IOException e) {
            throw new HostException("cannot write " + file);
        }
    }

    private static byte scale(int channel, int alpha) {
        return (byte) ((channel & 0xff) * alpha / 0xff);
    }
}
