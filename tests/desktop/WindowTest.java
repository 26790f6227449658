package tarn.test;

import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.FutureTask;
import tarn.host.Main;
import tarn.host.Options;
import tarn.host.WallpaperWindow;
import tarn.test.Check.Test;
import tarn.test.Fixtures.Run;

/** The host in a real window, worked with the X server's own mouse and keyboard and judged by what is on screen. */
@SuppressWarnings("try") // closing a Desk waits, and so may be interrupted
public final class WindowTest {
    public static void main(String[] arguments) {
        Check.runAll(WindowTest.class);
    }

    /** Tells a window what a window manager would; the test's X server has none. */
    private static void send(Frame frame, int event) throws Exception {
        EventQueue.invokeAndWait(() -> frame.dispatchEvent(new WindowEvent(frame, event)));
    }

    /** The hdr wallpaper with the compass photo faded in. */
    private static final class Desk implements AutoCloseable {
        private static final int FADE_FRAMES = 20;

        final Robot robot = new Robot();
        final WallpaperWindow window =
                new WallpaperWindow(new Options("hdr", "--size", "120x200", "--photo", Fixtures.compassPhoto()));
        final FutureTask<Void> drawing = new FutureTask<>(() -> {
            window.run();
            return null;
        });
        final Thread thread = new Thread(drawing);

        Desk() throws Exception {
            thread.start();
            Check.eventually(() -> window.framesDrawn() > FADE_FRAMES || drawing.isDone(), "the first frames");
            if (drawing.isDone()) drawing.get();
            Check.eventually(() -> Math.abs(skyShare() - 0.5) < 0.2, "the photo on screen");
            point(60, 100);
        }

        BufferedImage screen() {
            Point corner = window.canvas.getLocationOnScreen();
            return robot.createScreenCapture(new Rectangle(corner, window.canvas.getSize()));
        }

        double skyShare() {
            return Fixtures.skyShare(screen());
        }

        int heading() {
            return Fixtures.heading(screen());
        }

        void point(int x, int y) {
            Point corner = window.canvas.getLocationOnScreen();
            robot.mouseMove(corner.x + x, corner.y + y);
        }

        void type(int key, int times) {
            for (int i = 0; i < times; i++) {
                robot.keyPress(key);
                robot.keyRelease(key);
            }
        }

        @Override
        public void close() throws Exception {
            send(window.frame, WindowEvent.WINDOW_CLOSING);
            Check.eventually(drawing::isDone, "the end of the render thread");
            drawing.get();
        }
    }

    @Test
    static void aMouseDragTurnsThePicture() throws Exception {
        try (Desk desk = new Desk()) {
            double before = desk.skyShare();
            desk.robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
            for (int y = 100; y <= 160; y += 5) desk.point(60, y);
            try {
                Check.eventually(() -> desk.skyShare() > before + 0.1, "the horizon following the mouse down");
            } finally {
                desk.robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
            }
        }
    }

    @Test
    static void wheelAndArrowsScrollAndDigitsChooseAPhoto() throws Exception {
        try (Desk desk = new Desk()) {
            int start = desk.heading();
            desk.robot.mouseWheel(4);
            Check.eventually(() -> desk.heading() < start - 15, "the view turning one way");

            Check.eventually(desk.window.canvas::isFocusOwner, "the keyboard focus");
            desk.type(KeyEvent.VK_LEFT, 8);
            Check.eventually(() -> desk.heading() > start + 15, "the view turning the other way");

            desk.type(KeyEvent.VK_2, 1);
            Check.eventually(() -> Double.isNaN(desk.skyShare()), "another photo");
        }
    }

    @Test
    static void thePictureFollowsAResize() throws Exception {
        try (Desk desk = new Desk()) {
            double before = desk.skyShare();
            EventQueue.invokeAndWait(() -> desk.window.frame.setSize(480, 320));
            Check.eventually(() -> desk.window.canvas.getWidth() > 400, "the new size");
            Check.eventually(() -> Math.abs(desk.skyShare() - before) < 0.02, "the same view, filling the window");
        }
    }

    @Test
    static void nothingIsDrawnWhileMinimised() throws Exception {
        try (Desk desk = new Desk()) {
            send(desk.window.frame, WindowEvent.WINDOW_ICONIFIED);
            Check.eventually(() -> desk.thread.getState() == Thread.State.WAITING, "a sleep without a time limit");
            long drawn = desk.window.framesDrawn();

            send(desk.window.frame, WindowEvent.WINDOW_DEICONIFIED);
            Check.eventually(() -> desk.window.framesDrawn() > drawn, "frames again");
            send(desk.window.frame, WindowEvent.WINDOW_ICONIFIED); // it must close from here too
        }
    }

    @Test
    static void closingGivesTheWindowBack() throws Exception {
        WallpaperWindow window;
        try (Desk desk = new Desk()) {
            window = desk.window;
            Check.equal(window.surface.references(), 1, "references while running");
        }
        Check.equal(window.surface.references(), 0, "references after closing");
        Check.that(!window.frame.isDisplayable(), "the window is gone");
    }

    /** The host's own main, with a user who closes the window on sight. */
    public static final class ClosedOnSight {
        public static void main(String[] arguments) throws Exception {
            new Thread(new FutureTask<Void>(() -> {
                Check.eventually(() -> Arrays.stream(Frame.getFrames()).anyMatch(Frame::isShowing), "the window");
                send(Frame.getFrames()[0], WindowEvent.WINDOW_CLOSING);
                return null;
            })).start();
            Main.main(arguments);
        }
    }

    @Test
    static void withADisplayTheSeaRunsInAWindowUntilItIsClosed() throws Exception {
        Run run = Run.of(ClosedOnSight.class, Map.of());
        run.expect(0, "", "");
        Check.that(run.log().contains("Wnd-Size: w=540,h=960") && run.log().contains("EGL Destory."), run.log());
    }

    @Test
    static void aFailedStartGivesOneLine() throws Exception {
        Run run = Run.of(Main.class, Map.of("__EGL_VENDOR_LIBRARY_FILENAMES", "no-driver"));
        run.expect(1, "", "tarn: the sea wallpaper did not start (the log is in " + run.logFile() + ")\n");
    }
}
