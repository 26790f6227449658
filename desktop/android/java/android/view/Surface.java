package android.view;

/** An X11 window to draw into. ANativeWindow_fromSurface reads the fields. */
public final class Surface {
    private final long window;
    private final int width;
    private final int height;

    /** With the id 0 the surface has no window, like one that a phone has already taken away. */
    public Surface(long window, int width, int height) {
        this.window = window;
        this.width = width;
        this.height = height;
    }

    /** How many references native code holds to the window. libtarn_android must have been loaded. */
    public int references() {
        return countReferences(window);
    }

    private static native int countReferences(long window);
}
