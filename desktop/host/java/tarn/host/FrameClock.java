package tarn.host;

import java.util.concurrent.TimeUnit;

/** Tells the render thread when to draw: 60 times a second, not at all while paused, and never again once stopped. */
final class FrameClock {
    private static final long PERIOD_NANOS = TimeUnit.SECONDS.toNanos(1) / 60;

    private long due = System.nanoTime();
    private boolean paused;
    private boolean stopped;

    /** Waits until the next frame is due. Returns false when there is none. */
    synchronized boolean awaitFrame() throws InterruptedException {
        while (!stopped) {
            long now = System.nanoTime();
            if (paused) {
                wait();
            } else if (now - due < 0) {
                TimeUnit.NANOSECONDS.timedWait(this, due - now);
            } else {
                // The scenes move by a fixed step a frame, so catching up on missed frames would show as a rush.
                due = (now - due < PERIOD_NANOS ? due : now) + PERIOD_NANOS;
                return true;
            }
        }
        return false;
    }

    synchronized void setPaused(boolean paused) {
        this.paused = paused;
        notifyAll();
    }

    synchronized void stop() {
        stopped = true;
        notifyAll();
    }
}
