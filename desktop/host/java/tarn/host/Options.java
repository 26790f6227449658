package tarn.host;

import android.graphics.Bitmap;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Queue;
import java.util.function.Consumer;

/** The command line, checked. */
public final class Options {
    private static final int MAX_SIDE = 8192;

    Wallpaper wallpaper;
    Path shot;
    int frames = 120;
    int width = 540;
    int height = 960;
    Path assets = Build.ASSETS;
    String config = "";
    boolean verbose;
    boolean help;

    private Bitmap photo;
    private final Map<Long, List<Message>> messagesByFrame = new HashMap<>();

    /** Throws a HostException that names the first thing wrong. */
    public Options(String... arguments) {
        Queue<String> rest = new ArrayDeque<>(List.of(arguments));
        while (!rest.isEmpty() && !help) take(rest.remove(), rest);
        if (wallpaper == null) wallpaper = Wallpaper.SEA;
        if (!help && !Files.isDirectory(assets)) throw new HostException("there is no assets folder " + assets);
    }

    /** Posts what is due before the update of a frame, counted from 0. */
    void postMessages(Scene scene, long frame) {
        if (frame == 0 && photo != null) {
            scene.setImage(photo);
        } else if (frame == 0 && wallpaper == Wallpaper.HDR) {
            scene.post(Message.HDR_PACKED_PHOTO, 0);
        }
        messagesByFrame.getOrDefault(frame, List.of()).forEach(scene::post);
    }

    private void take(String word, Queue<String> rest) {
        switch (word) {
            case "sea" -> choose(Wallpaper.SEA);
            case "hdr" -> choose(Wallpaper.HDR);
            case "--shot" -> shot = Path.of(valueOf(word, rest));
            case "--frames" -> parse(word, rest, "a number from 1 up", this::setFrames);
            case "--size" -> parse(word, rest, "WxH with sides from 1 to " + MAX_SIDE, this::setSize);
            case "--assets" -> assets = Path.of(valueOf(word, rest));
            case "--config" -> config = valueOf(word, rest);
            case "--photo" -> photo = Photos.read(Path.of(valueOf(word, rest)));
            case "--msg" -> parse(word, rest, "FRAME:TYPE[,d0[,d1[,d2[,d3]]]]", this::addMessage);
            case "--verbose" -> verbose = true;
            case "--help" -> help = true;
            default -> throw new HostException(
                    "unknown " + (word.startsWith("-") ? "option" : "wallpaper") + " '" + word + "'; try --help");
        }
    }

    private void choose(Wallpaper choice) {
        if (wallpaper != null) throw new HostException("name one wallpaper only");
        wallpaper = choice;
    }

    private void setFrames(String text) {
        frames = number(text, 1, Integer.MAX_VALUE);
    }

    private void setSize(String text) {
        String[] sides = split(text, "x", 2, 2);
        width = number(sides[0], 1, MAX_SIDE);
        height = number(sides[1], 1, MAX_SIDE);
    }

    private void addMessage(String text) {
        String[] halves = split(text, ":", 2, 2);
        String[] fields = split(halves[1], ",", 1, 1 + Message.MAX_VALUES);
        long frame = number(halves[0], 0, Integer.MAX_VALUE);
        double[] values = Arrays.stream(fields).skip(1).mapToDouble(Double::parseDouble).toArray();
        Message message = Message.of(Integer.parseInt(fields[0]), values);
        messagesByFrame.computeIfAbsent(frame, f -> new ArrayList<>()).add(message);
    }

    private static String valueOf(String option, Queue<String> rest) {
        if (rest.isEmpty()) throw new HostException(option + " needs a value");
        return rest.remove();
    }

    /** Hands an option's value to a parser, which throws an IllegalArgumentException if it is not of that form. */
    private static void parse(String option, Queue<String> rest, String form, Consumer<String> parser) {
        String value = valueOf(option, rest);
        try {
            parser.accept(value);
        } catch (IllegalArgumentException e) {
            throw new HostException(option + " takes " + form + ", not '" + value + "'");
        }
    }

    private static String[] split(String text, String separator, int fewest, int most) {
        String[] parts = text.split(separator, -1);
        if (parts.length < fewest || parts.length > most) throw new IllegalArgumentException();
        return parts;
    }

    private static int number(String text, int least, int most) {
        int value = Integer.parseInt(text);
        if (value < least || value > most) throw new IllegalArgumentException();
        return value;
    }
}
