package tarn.test;

/**
 * What a test needs to make two runs of a wallpaper comparable, and to see which context a thread is left with. Use it
 * before any wallpaper's library is loaded.
 */
final class Rig {
    static {
        System.loadLibrary("sea_rig");
    }

    private Rig() {}

    /** Makes the C library's random numbers start over. */
    static native void restartRandomNumbers();

    /** Runs an action in the middle of this thread's next update or render. */
    static native void duringNextStep(Runnable action);

    /** Whether some EGL context is current on this thread. */
    static native boolean hasCurrentContext();
}
