package tarn.host;

import java.util.Arrays;

/** What the native Msg posts to a scene. */
public record Message(int type, double d0, double d1, double d2, double d3) {
    /** Both scenes: x and y in pixels from the top left corner. */
    public static final int TOUCH_DOWN = 16;
    public static final int TOUCH_MOVE = 17;
    public static final int TOUCH_UP = 18;
    /** The home screen's position, 0 to 1. */
    public static final int HDR_SCROLL = 19;
    public static final int SEA_SCROLL = 20;
    /** Field of view in degrees, exposure, control mode and touch mode. */
    public static final int HDR_SETTINGS = 20;
    /** The number of a photo in the pack. */
    public static final int HDR_PACKED_PHOTO = 40;

    static final int MAX_VALUES = 4;

    /** The values that are left out are 0. */
    public static Message of(int type, double... values) {
        double[] d = Arrays.copyOf(values, MAX_VALUES);
        return new Message(type, d[0], d[1], d[2], d[3]);
    }
}
