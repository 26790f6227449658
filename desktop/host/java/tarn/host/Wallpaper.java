package tarn.host;

import java.lang.reflect.Method;
import java.util.Arrays;
import java.util.Locale;
import java.util.Map;
import java.util.stream.Collectors;

/** One of the two libraries, reached through the natives of its bridge class. */
public enum Wallpaper {
    SEA(tarn.sea.Ra3D.class, Message.SEA_SCROLL, 0),
    HDR(tarn.hdr.Ra3D.class, Message.HDR_SCROLL, 0.5);

    /** The type of the scene's scroll message. */
    public final int scrollMessage;
    /** The scroll position that the scene shows before any message. */
    public final double firstScroll;

    private final Map<String, Method> natives;

    Wallpaper(Class<?> bridge, int scrollMessage, double firstScroll) {
        this.natives = Arrays.stream(bridge.getDeclaredMethods()).collect(Collectors.toMap(Method::getName, m -> m));
        this.scrollMessage = scrollMessage;
        this.firstScroll = firstScroll;
    }

    /** The scene's name: "sea" or "hdr". */
    @Override
    public String toString() {
        return name().toLowerCase(Locale.ROOT);
    }

    /** Loads the library, which registers the natives. */
    public void load() {
        Build.load("tarn_android"); // for the native of Surface
        Build.load("tarn_" + this);
    }

    /** Calls a native that returns an int. */
    public int call(String name, Object... arguments) {
        try {
            return (int) natives.get(name).invoke(null, arguments);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(name, e);
        }
    }
}
