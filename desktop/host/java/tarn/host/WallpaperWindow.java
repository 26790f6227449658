package tarn.host;

import android.view.Surface;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/** A resizable window with a wallpaper in it. As on a phone, one thread draws while the UI thread posts the input. */
public final class WallpaperWindow {
    public final Frame frame;
    public final Canvas canvas = new Canvas();
    public final Surface surface;

    private final Options options;
    private final FrameClock clock = new FrameClock();
    private volatile long framesDrawn;

    /** Opens the window, still black. */
    public WallpaperWindow(Options options) {
        this.options = options;
        canvas.setPreferredSize(new Dimension(options.width, options.height));
        canvas.setBackground(Color.BLACK);
        canvas.setIgnoreRepaint(true);

        frame = new Frame("Tarn: " + options.wallpaper);
        frame.addWindowListener(new Lifecycle());
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        surface = surfaceOf(canvas);
    }

    /** Runs the wallpaper on the calling thread until the user closes the window. */
    public void run() throws InterruptedException {
        try (Scene scene = Scene.onSurface(options.wallpaper, options.assets, options.config, surface)) {
            EventQueue.invokeLater(() -> new Controls(scene).listenTo(canvas));
            while (clock.awaitFrame()) {
                options.postMessages(scene, framesDrawn);
                scene.drawFrame();
                framesDrawn++;
            }
        } finally {
            frame.dispose(); // only now that the scene has let go of the window
        }
    }

    public long framesDrawn() {
        return framesDrawn;
    }

    private static Surface surfaceOf(Canvas canvas) {
        System.loadLibrary("jawt");
        Build.load("tarn_host");
        canvas.getToolkit().sync(); // EGL has its own connection to the X server, which must know the window by then
        return new Surface(x11Window(canvas), canvas.getWidth(), canvas.getHeight());
    }

    /** Returns 0 when the canvas has none. */
    private static native long x11Window(Canvas canvas);

    private final class Lifecycle extends WindowAdapter {
        @Override
        public void windowIconified(WindowEvent event) {
            clock.setPaused(true);
        }

        @Override
        public void windowDeiconified(WindowEvent event) {
            clock.setPaused(false);
        }

        @Override
        public void windowClosing(WindowEvent event) {
            clock.stop();
        }
    }
}
