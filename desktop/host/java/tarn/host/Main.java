package tarn.host;

import java.awt.AWTError;
import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

/** Plays the part of a phone's wallpaper service; usage.txt has the command line. */
public final class Main {
    private static final int FAILED = 1;
    private static final int BAD_USAGE = 2;

    /** Where the log and an unnamed shot go. */
    private static final Path OUTPUT = Path.of(System.getProperty("tarn.output", Build.FOLDER.toString()));
    private static final Path LOG = OUTPUT.resolve("run.log");

    private Main() {}

    public static void main(String[] arguments) throws IOException, InterruptedException {
        // Sizes and touches are in real pixels, and AWT never paints over the wallpaper.
        System.setProperty("sun.java2d.uiScale", "1");
        System.setProperty("sun.awt.noerasebackground", "true");
        System.exit(run(arguments));
    }

    private static int run(String[] arguments) throws IOException, InterruptedException {
        Options options;
        try {
            options = new Options(arguments);
        } catch (HostException | InvalidPathException e) {
            return report(BAD_USAGE, e.getMessage());
        }
        if (options.help) return printUsage();

        boolean logged = false;
        try {
            Build.load("tarn_host");
            logged = !options.verbose && redirectLog(LOG.toString());
            if (options.shot == null && hasDisplay()) {
                new WallpaperWindow(options).run();
            } else {
                shoot(options, options.shot != null ? options.shot : OUTPUT.resolve(options.wallpaper + ".png"));
            }
            return 0;
        } catch (HostException e) {
            return report(FAILED, e.getMessage() + (logged ? " (the log is in " + LOG + ")" : ""));
        }
    }

    private static void shoot(Options options, Path file) {
        boolean antialiased = options.wallpaper == Wallpaper.SEA; // as each scene chooses for a window
        try (Offscreen screen = new Offscreen(options.width, options.height, antialiased);
                Scene scene = Scene.inCurrentContext(options.wallpaper, options.assets, options.config)) {
            for (int frame = 0; frame < options.frames; frame++) {
                options.postMessages(scene, frame);
                scene.drawFrame();
                screen.present();
            }
            Photos.writePng(screen.read(), file);
        }
        System.out.println("Wrote " + file);
    }

    private static boolean hasDisplay() {
        try {
            return !GraphicsEnvironment.getLocalGraphicsEnvironment().isHeadlessInstance();
        } catch (AWTError unreachable) {
            return false;
        }
    }

    private static int printUsage() throws IOException {
        try (InputStream usage = Main.class.getResourceAsStream("usage.txt")) {
            usage.transferTo(System.out);
        }
        return 0;
    }

    private static int report(int status, String message) {
        System.err.println("tarn: " + message);
        return status;
    }

    /** Sends what native code writes to stderr into a file. Returns false, and changes nothing, if it cannot. */
    private static native boolean redirectLog(String file);
}
