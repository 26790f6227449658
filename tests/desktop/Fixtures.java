package tarn.test;

import java.awt.Color;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import tarn.host.Photos;

/** What the host's tests share: scratch folders, a photo that shows how it is turned, and the host as a process. */
final class Fixtures {
    private Fixtures() {}

    /** A new folder that goes away with the process. Its name has a space in it, which paths must survive. */
    static Path scratch() throws IOException {
        Path folder = Files.createTempDirectory("tarn host");
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            for (var file : folder.toFile().listFiles()) file.delete();
            folder.toFile().delete();
        }));
        return folder;
    }

    /** Writes a panorama that is red above the horizon and blue below, with green growing from left to right. */
    static String compassPhoto() throws IOException {
        BufferedImage photo = new BufferedImage(129, 64, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < photo.getHeight(); y++) {
            for (int x = 0; x < photo.getWidth(); x++) {
                boolean sky = y < photo.getHeight() / 2;
                photo.setRGB(x, y, new Color(sky ? 200 : 0, x, sky ? 0 : 200).getRGB());
            }
        }
        Path file = scratch().resolve("compass.png");
        Photos.writePng(photo, file);
        return file.toString();
    }

    /** The share of a picture's middle column that shows the compass photo's sky, or NaN if it shows something else. */
    static double skyShare(BufferedImage picture) {
        int sky = 0;
        for (int y = 0; y < picture.getHeight(); y++) {
            Color color = new Color(picture.getRGB(picture.getWidth() / 2, y));
            if (color.getRed() + color.getBlue() < 150) return Double.NaN;
            if (color.getRed() > color.getBlue() && sky++ != y) return Double.NaN;
        }
        return (double) sky / picture.getHeight();
    }

    /** Grows as the view turns to the right in the compass photo. */
    static int heading(BufferedImage picture) {
        return new Color(picture.getRGB(picture.getWidth() / 2, picture.getHeight() / 4)).getGreen();
    }

    /** A finished process; `folder` was its working folder and took its log. */
    record Run(int status, String out, String err, Path folder) {
        static Run of(Class<?> main, Map<String, String> environment, String... arguments) throws Exception {
            Path folder = scratch();
            List<String> command = new ArrayList<>(List.of(ProcessHandle.current().info().command().orElseThrow(),
                    "-Xcheck:jni", "-cp", System.getProperty("java.class.path"), "-Dtarn.output=" + folder));
            command.add(main.getName());
            command.addAll(List.of(arguments));

            Path out = folder.resolve("out");
            Path err = folder.resolve("err");
            ProcessBuilder builder = new ProcessBuilder(command).directory(folder.toFile());
            builder.redirectOutput(out.toFile()).redirectError(err.toFile()).environment().putAll(environment);
            return new Run(builder.start().waitFor(), Files.readString(out), Files.readString(err), folder);
        }

        Path logFile() {
            return folder.resolve("run.log");
        }

        String log() throws IOException {
            return Files.readString(logFile());
        }

        void expect(int status, String out, String err) {
            Check.equal(List.of(this.status, this.out, this.err), List.of(status, out, err), "status, out and err");
        }
    }
}
