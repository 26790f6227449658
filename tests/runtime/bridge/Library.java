package tarn.test;

import java.lang.reflect.Method;
import java.util.Arrays;

/** The natives of one bridge class, by name, so that the same tests serve both. */
record Library(String variant) {
    /** Loads that library's framework with the probe for a scene. */
    Library {
        System.loadLibrary("probe_" + variant);
    }

    Object invoke(String name, Object... arguments) {
        try {
            Method[] natives = Class.forName("tarn." + variant + ".Ra3D").getMethods();
            Method method = Arrays.stream(natives).filter(m -> m.getName().equals(name)).findAny().orElseThrow();
            return method.invoke(null, arguments);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(name, e);
        }
    }

    int call(String name, Object... arguments) {
        return (Integer) invoke(name, arguments);
    }

    boolean swapTakesColor() {
        return variant.equals("hdr");
    }

    int swap(int handle, int color) {
        return swapTakesColor() ? call("Swap", handle, color, 0) : call("Swap", handle);
    }
}
