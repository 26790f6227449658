package tarn.test;

import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;
import tarn.host.Main;
import tarn.test.Check.Test;
import tarn.test.Fixtures.Run;

/** The host as a user starts it, without a display. */
public final class CommandLineTest {
    public static void main(String[] arguments) {
        Check.runAll(CommandLineTest.class);
    }

    private static Run host(String... arguments) throws Exception {
        return Run.of(Main.class, Map.of(), arguments);
    }

    /** A small shot of the hdr wallpaper, once its photo has faded in. */
    private static BufferedImage hdrShot(String... more) throws Exception {
        List<String> arguments = new ArrayList<>(List.of("hdr --shot a.png --size 45x80 --frames 20".split(" ")));
        arguments.addAll(List.of(more));
        Run run = host(arguments.toArray(String[]::new));
        run.expect(0, "Wrote a.png\n", "");
        return ImageIO.read(run.folder().resolve("a.png").toFile());
    }

    private static boolean same(BufferedImage a, BufferedImage b) {
        return Arrays.equals(pixels(a), pixels(b));
    }

    private static int[] pixels(BufferedImage picture) {
        return picture.getRGB(0, 0, picture.getWidth(), picture.getHeight(), null, 0, picture.getWidth());
    }

    @Test
    static void badUsageGivesOneLineAndStatus2() throws Exception {
        String size = "--size takes WxH with sides from 1 to 8192, not ";
        String msg = "--msg takes FRAME:TYPE[,d0[,d1[,d2[,d3]]]], not ";
        String[][] cases = {
            {"--fast", "unknown option '--fast'; try --help"},
            {"lake", "unknown wallpaper 'lake'; try --help"},
            {"sea hdr", "name one wallpaper only"},
            {"--shot", "--shot needs a value"},
            {"--frames 0", "--frames takes a number from 1 up, not '0'"},
            {"--frames many", "--frames takes a number from 1 up, not 'many'"},
            {"--size 540", size + "'540'"},
            {"--size 540x0", size + "'540x0'"},
            {"--size 9000x90", size + "'9000x90'"},
            {"--msg 16,1,2", msg + "'16,1,2'"},
            {"--msg -1:16", msg + "'-1:16'"},
            {"--msg 0:16,", msg + "'0:16,'"},
            {"--msg 0:16,1,2,3,4,5", msg + "'0:16,1,2,3,4,5'"},
            {"--assets nowhere", "there is no assets folder nowhere"},
            {"--photo nothing.png", "cannot read the photo nothing.png"},
        };
        for (String[] c : cases) host(c[0].split(" ")).expect(2, "", "tarn: " + c[1] + "\n");
    }

    @Test
    static void aDamagedPhotoGivesOneLine() throws Exception {
        Path photo = Path.of(Fixtures.compassPhoto());
        byte[] whole = Files.readAllBytes(photo);
        for (int length : new int[] {3, whole.length / 2}) {
            Files.write(photo, Arrays.copyOf(whole, length));
            host("hdr", "--photo", photo.toString()).expect(2, "", "tarn: cannot read the photo " + photo + "\n");
        }
    }

    @Test
    static void aFailureGivesOneLineAndStatus1() throws Exception {
        Run run = Run.of(Main.class, Map.of("__EGL_VENDOR_LIBRARY_FILENAMES", "no-driver"));
        String seeLog = " (the log is in " + run.logFile() + ")\n";
        run.expect(1, "", "tarn: cannot make an OpenGL ES 2 context of 540x960" + seeLog);

        run = host("--shot", "no/a.png", "--size", "8x8", "--frames", "1");
        run.expect(1, "", "tarn: cannot write no/a.png (the log is in " + run.logFile() + ")\n");
    }

    @Test
    static void helpNeedsNothingElseToBeRight() throws Exception {
        Run run = host("--assets", "nowhere", "--help", "--fast");
        Check.that(run.status() == 0 && run.out().startsWith("usage: ./run [sea|hdr]"), run.toString());
    }

    @Test
    static void withoutAReachableDisplayItShootsTheSea() throws Exception {
        for (Map<String, String> environment : List.of(Map.<String, String>of(), Map.of("DISPLAY", ":31999"))) {
            Run run = Run.of(Main.class, environment, "--frames", "2");
            Path file = run.folder().resolve("sea.png");
            run.expect(0, "Wrote " + file + "\n", "");

            BufferedImage shot = ImageIO.read(file.toFile());
            Check.equal(shot.getWidth() + "x" + shot.getHeight(), "540x960", "size");
            Check.that(Arrays.stream(pixels(shot)).distinct().count() > 1000, "the shot shows a scene");
            Check.that(run.log().contains("3DApp Init:sea") && run.log().contains("Destroy."), run.log());
        }
    }

    @Test
    static void verboseShowsTheLogAndConfigReachesTheEngine() throws Exception {
        Run run = host("hdr", "--verbose", "--config", "xmood$calm", "--size", "8x8", "--frames", "1");
        Check.that(run.err().contains("I/K3D: ConfigParam(mood):calm\n"), run.err());
        Check.that(!Files.exists(run.logFile()), "no log file");
    }

    @Test
    static void assetsComeFromTheNamedFolder() throws Exception {
        BufferedImage shot = hdrShot("--assets", Fixtures.scratch().toString());
        Check.equal(Arrays.stream(pixels(shot)).distinct().count(), 1L, "colours without a pack");
    }

    @Test
    static void aPhotoIsShownUpright() throws Exception {
        Check.near(Fixtures.skyShare(hdrShot("--photo", Fixtures.compassPhoto())), 0.5, 0.2, "share of the sky");
    }

    @Test
    static void messagesArePostedInOrderBeforeTheirFrame() throws Exception {
        BufferedImage first = hdrShot();
        BufferedImage second = hdrShot("--msg", "0:40,1");
        Check.that(!same(first, second), "frame 0 comes after the host's own photo");
        Check.that(same(hdrShot("--msg", "19:40,1"), second), "the last frame gets its message");
        Check.that(same(hdrShot("--msg", "20:40,1"), first), "no frame follows the last");
        Check.that(same(hdrShot("--msg", "5:40,1", "--msg", "5:40"), first), "the later message wins, with d0 = 0");
    }
}
