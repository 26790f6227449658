package tarn.test;

import android.graphics.Bitmap;
import java.awt.Color;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.List;
import tarn.host.Build;
import tarn.host.Message;
import tarn.host.Offscreen;
import tarn.host.Scene;
import tarn.host.Wallpaper;
import tarn.test.Check.Test;

/** libtarn_hdr with its own pack, as a wallpaper service drives it, judged by the pixels that it draws. */
public final class HdrSceneTest {
    // Odd, so that one pixel lies on the camera's axis.
    private static final int WIDTH = 101;
    private static final int HEIGHT = 151;
    private static final int PHOTO_WIDTH = 255;
    private static final int PHOTO_HEIGHT = 128;
    private static final int FADE_FRAMES = 14;
    private static final int SETTLING_FRAMES = 60;
    private static final double DEFAULT_EXPOSURE = 0.99;

    public static void main(String[] arguments) {
        Check.runAll(HdrSceneTest.class);
    }

    /** A photo whose red is its x and whose green is its y, with white in the padding of its rows. */
    private static Bitmap chart(int format, int padding) {
        int pixelSize = format == Bitmap.RGB_565 ? Short.BYTES : Integer.BYTES;
        Bitmap bitmap = new Bitmap(PHOTO_WIDTH, PHOTO_HEIGHT, format, PHOTO_WIDTH * pixelSize + padding);
        for (int y = 0; y < PHOTO_HEIGHT; y++) {
            for (int x = 0; x < PHOTO_WIDTH; x++) {
                double red = (x + 0.5) / PHOTO_WIDTH;
                double green = (y + 0.5) / PHOTO_HEIGHT;
                if (format == Bitmap.RGB_565) {
                    bitmap.pixels.putShort((short) (Math.round(red * 31) << 11 | Math.round(green * 63) << 5));
                } else {
                    bitmap.pixels.putInt((int) (Math.round(red * 255) | Math.round(green * 255) << 8 | 0xff << 24));
                }
            }
            for (int i = 0; i < padding; i++) bitmap.pixels.put((byte) 0xff);
        }
        return bitmap;
    }

    /** The wallpaper on a screen of its own. */
    private static final class Phone implements AutoCloseable {
        final Offscreen screen = new Offscreen(WIDTH, HEIGHT);
        final Scene scene = Scene.inCurrentContext(Wallpaper.HDR, Build.ASSETS, "");

        static Phone showingChart(int controlMode, int touchMode) {
            Phone phone = new Phone();
            phone.scene.post(Message.HDR_SETTINGS, 90, DEFAULT_EXPOSURE, controlMode, touchMode);
            phone.scene.setImage(chart(Bitmap.RGBA_8888, 0));
            phone.after(FADE_FRAMES);
            return phone;
        }

        BufferedImage after(int frames) {
            for (int i = 0; i < frames; i++) scene.drawFrame();
            return screen.read();
        }

        @Override
        public void close() {
            int error = Offscreen.glError();
            scene.close();
            screen.close();
            Check.equal(error, 0, "GL error");
        }
    }

    /** Where the camera stands and how much it sees. */
    private record Lens(double degrees, double distance) {
        static final Lens DEFAULT = new Lens(90, 0.9);

        /** The chart's red and green at a pixel, found by casting a ray at the turned sphere. */
        double[] expected(int x, int y, double yaw, double pitch) {
            double scale = Math.tan(Math.toRadians(degrees / 2)) / (HEIGHT / 2.0);
            double right = (x - WIDTH / 2) * scale;
            double up = (HEIGHT / 2 - y) * scale;
            double[] ray = tilt(up, 1, Math.atan2(0.16, distance));
            double length = Math.sqrt(right * right + up * up + 1);
            double toCentre = distance * ray[1] / length;
            double reach = (toCentre + Math.sqrt(toCentre * toCentre + 1 - distance * distance)) / length;

            double[] hit = tilt(ray[0] * reach, ray[1] * reach - distance, pitch);
            double longitude = Math.atan2(right * reach, hit[1]) - yaw;
            return new double[] {(longitude / (2 * Math.PI) + 2.5) % 1, 0.5 - Math.asin(hit[0]) / Math.PI};
        }

        private static double[] tilt(double up, double ahead, double angle) {
            double sin = Math.sin(angle);
            double cos = Math.cos(angle);
            return new double[] {up * cos + ahead * sin, ahead * cos - up * sin};
        }
    }

    private static void expectChart(BufferedImage frame, Lens lens, double yaw, double pitch, double tolerance) {
        for (int y = 5; y < HEIGHT; y += 10) {
            for (int x = 0; x < WIDTH; x += 10) {
                double[] expected = lens.expected(x, y, yaw, pitch);
                boolean redIsSteep = Math.abs(expected[0] - 0.5) > 0.48 || Math.abs(expected[1] - 0.5) > 0.45;
                Color seen = new Color(frame.getRGB(x, y));
                String where = " at " + x + "," + y + " for yaw " + yaw + " and pitch " + pitch;
                if (!redIsSteep) {
                    Check.near(seen.getRed(), expected[0] * 255 * DEFAULT_EXPOSURE, tolerance, "red" + where);
                }
                Check.near(seen.getGreen(), expected[1] * 255 * DEFAULT_EXPOSURE, tolerance, "green" + where);
                Check.equal(seen.getBlue(), 0, "blue" + where);
            }
        }
    }

    private static void expectTurn(BufferedImage frame, double yaw, double pitch) {
        expectChart(frame, Lens.DEFAULT, yaw, pitch, 2);
    }

    private static Color middle(BufferedImage frame) {
        return new Color(frame.getRGB(WIDTH / 2, HEIGHT / 2));
    }

    @Test
    static void aPhotoFadesInAndStandsUprightInItsOwnColours() {
        try (Phone phone = new Phone()) {
            Check.equal(middle(phone.after(FADE_FRAMES)), Color.BLACK, "before any photo");
            for (int format : new int[] {Bitmap.RGBA_8888, Bitmap.RGB_565}) {
                phone.scene.setImage(chart(format, 12));
                for (int frame = 1; frame < FADE_FRAMES; frame++) {
                    Check.near(middle(phone.after(1)).getRed(), 127 * 0.075 * frame, 5, "red in frame " + frame);
                }
                expectChart(phone.after(1), Lens.DEFAULT, 0, 0, format == Bitmap.RGB_565 ? 6 : 2);
            }
        }
    }

    @Test
    static void theOffsetTurnsItNearlyAllTheWayRound() {
        try (Phone phone = Phone.showingChart(0, 2)) {
            phone.scene.post(Message.HDR_SCROLL, 1);
            expectTurn(phone.after(1), 1.5, 0);
            expectTurn(phone.after(SETTLING_FRAMES), 3, 0);
            phone.scene.post(Message.HDR_SCROLL, 0);
            expectTurn(phone.after(SETTLING_FRAMES), -3, 0);
        }
    }

    @Test
    static void eachControlModeAnswersADragInItsOwnWay() {
        // The finger goes 0.4 right and 0.2 down in two equal steps, and the sphere then coasts on the last one.
        record Case(int control, int touch, double heldYaw, double heldPitch, double lastYaw, double lastPitch) {}
        for (Case c : List.of(new Case(0, 0, 0, 0, 0, 0), new Case(0, 1, 0, 0.2, 0, 0), new Case(0, 2, 0, 0.3, 0, 0.7),
                new Case(1, 0, 0.4, 0.2, 1.4, 0.7), new Case(2, 0, 0.4, 0, 2.4, 0), new Case(7, 2, 0, 0, 0, 0))) {
            try (Phone phone = Phone.showingChart(c.control, c.touch)) {
                phone.scene.post(Message.TOUCH_DOWN, 0.3 * WIDTH, 0.4 * HEIGHT);
                phone.scene.post(Message.TOUCH_MOVE, 0.4 * WIDTH, 0.45 * HEIGHT);
                phone.scene.post(Message.TOUCH_MOVE, 0.5 * WIDTH, 0.5 * HEIGHT);
                expectTurn(phone.after(1), c.heldYaw, c.heldPitch);
                phone.scene.post(Message.TOUCH_UP);
                expectTurn(phone.after(SETTLING_FRAMES), c.lastYaw, c.lastPitch);
            }
        }
    }

    @Test
    static void aNewFieldOfViewMovesTheCameraOnlyWithTheNextPhoto() {
        try (Phone phone = Phone.showingChart(0, 2)) {
            phone.scene.post(Message.HDR_SETTINGS, 110, DEFAULT_EXPOSURE, 0, 2);
            expectChart(phone.after(1), new Lens(110, 0.9), 0, 0, 2);
            for (double[] c : new double[][] {{110, 110, 0.7002}, {200, 170, 0.5}, {0, 10, 0.9}}) {
                phone.scene.post(Message.HDR_SETTINGS, c[0], DEFAULT_EXPOSURE, 0, 2);
                phone.scene.setImage(chart(Bitmap.RGBA_8888, 0));
                expectChart(phone.after(FADE_FRAMES), new Lens(c[1], c[2]), 0, 0, 2);
            }
        }
    }

    @Test
    static void exposureBrightensWithoutClipping() {
        try (Phone phone = Phone.showingChart(0, 2)) {
            // The middle's red is one half. Exposure is held within 0.01 to 4.
            for (double[] c : new double[][] {{0, 0.005}, {0.5, 0.25}, {2, 2 / 3.0}, {10, 0.8}}) {
                phone.scene.post(Message.HDR_SETTINGS, 90, c[0], 0, 2);
                Check.near(middle(phone.after(1)).getRed(), c[1] * 255, 1, "red at exposure " + c[0]);
            }
        }
    }

    @Test
    static void aPackedPhotoReplacesItAtOnce() {
        try (Phone phone = Phone.showingChart(0, 2)) {
            List<Color> seen = new ArrayList<>(List.of(middle(phone.after(1))));
            for (int number = 0; number < 3; number++) {
                phone.scene.post(Message.HDR_PACKED_PHOTO, number);
                Color color = middle(phone.after(1));
                Check.that(color.getBlue() > 0 && !seen.contains(color), "photo " + number + " is new");
                Check.equal(middle(phone.after(FADE_FRAMES)), color, "photo " + number + " later on");
                seen.add(color);
            }
            phone.scene.setImage(chart(Bitmap.RGBA_8888, 0));
            expectTurn(phone.after(FADE_FRAMES), 0, 0);
        }
    }

    @Test
    static void aBitmapThatCannotBeReadLeavesThePhoto() {
        try (Phone phone = Phone.showingChart(0, 2)) {
            Bitmap gone = chart(Bitmap.RGB_565, 0);
            gone.invalidate();
            Check.equal(Wallpaper.HDR.call("SetImage", phone.scene.handle, 0, gone), -1, "SetImage");
            expectTurn(phone.after(1), 0, 0);
        }
    }
}
