package tarn.test;

import java.awt.Point;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.FutureTask;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;
import tarn.host.Build;
import tarn.host.Message;
import tarn.host.Offscreen;
import tarn.host.Scene;
import tarn.host.Wallpaper;
import tarn.test.Check.Test;

/** libtarn_sea with its own pack, as a wallpaper service drives it. A run is judged against a twin, not by its art. */
public final class SeaSceneTest {
    private static final int WIDTH = 96;
    private static final int HEIGHT = 192;
    private static final int SETTLING_FRAMES = 160;
    private static final int SHARED_FRAMES = 20;

    public static void main(String[] arguments) {
        Rig.restartRandomNumbers();
        Check.runAll(SeaSceneTest.class);
    }

    /** A wallpaper on a screen of its own. Two that are treated alike draw the same pictures. */
    private static final class Phone implements AutoCloseable {
        final Offscreen screen;
        final Scene scene;

        Phone() {
            this(Wallpaper.SEA, WIDTH);
        }

        Phone(Wallpaper wallpaper, int width) {
            screen = new Offscreen(width, HEIGHT);
            synchronized (Rig.class) {
                Rig.restartRandomNumbers();
                scene = Scene.inCurrentContext(wallpaper, Build.ASSETS, "");
            }
        }

        /** Draws only the last of the frames. */
        BufferedImage after(int frames) {
            for (int i = 1; i < frames; i++) scene.update();
            scene.drawFrame();
            Check.equal(Offscreen.glError(), 0, "GL error");
            return screen.read();
        }

        void scrollTo(double position) {
            scene.post(scene.wallpaper.scrollMessage, position);
        }

        void touch(Point point) {
            scene.post(Message.TOUCH_DOWN, point.x, point.y);
        }

        @Override
        public void close() {
            scene.close();
            screen.close();
        }
    }

    /** The pixels that differ by more than dithering and rounding can explain. */
    private static List<Point> changes(BufferedImage a, BufferedImage b) {
        List<Point> points = new ArrayList<>();
        for (int y = 0; y < a.getHeight(); y++) {
            for (int x = 0; x < a.getWidth(); x++) {
                if (distance(a.getRGB(x, y), b.getRGB(x, y)) > 16) points.add(new Point(x, y));
            }
        }
        return points;
    }

    private static int distance(int a, int b) {
        int largest = 0;
        for (int shift : new int[] {0, 8, 16}) {
            largest = Math.max(largest, Math.abs((a >> shift & 0xFF) - (b >> shift & 0xFF)));
        }
        return largest;
    }

    private static void expectSame(BufferedImage a, BufferedImage b, String what) {
        Check.equal(changes(a, b).size(), 0, "changed pixels " + what);
    }

    private static void expectDifferent(BufferedImage a, BufferedImage b, String what) {
        Check.that(changes(a, b).size() > 10, "no change " + what);
    }

    @Test
    static void scrollingGlidesToEachKeyPointAndBack() {
        try (Phone phone = new Phone(); Phone follower = new Phone(); Phone idle = new Phone()) {
            for (double position : new double[] {0.25, 0.5, 0.75, 1, 0}) {
                phone.scrollTo(position);
                expectDifferent(phone.after(3), follower.after(3), "on the way to " + position);
                follower.scrollTo(position);
                expectDifferent(phone.after(5), follower.after(5), "from a later start to " + position);
                expectSame(phone.after(SETTLING_FRAMES), follower.after(SETTLING_FRAMES), "at " + position);
                idle.after(3 + 5 + SETTLING_FRAMES);
            }
            expectSame(phone.after(1), idle.after(1), "back at the start");
        }
    }

    /** Whatever a narrow screen culls too early, a wide one still shows in its middle. */
    @Test
    static void nothingPopsOutOfViewOnTheWay() {
        try (Phone narrow = new Phone(); Phone wide = new Phone(Wallpaper.SEA, 5 * WIDTH)) {
            for (int step = 0; step <= 80; step++) {
                double position = 1 - Math.abs(step - 40) / 40.0;
                narrow.scrollTo(position);
                wide.scrollTo(position);
                BufferedImage middle = wide.after(8).getSubimage(2 * WIDTH, 0, WIDTH, HEIGHT);
                List<Point> changed = changes(narrow.after(8), middle);
                // A few pixels on the edges of triangles round the other way.
                Check.that(changed.size() < 10, "step " + step + " differs at " + changed);
            }
        }
    }

    /** The pixels that differ from an untouched run's, so many frames after some touches. */
    private static List<Point> answerTo(List<Point> touches, int frames) {
        try (Phone touched = new Phone(); Phone calm = new Phone()) {
            expectSame(touched.after(1), calm.after(1), "between twins");
            touches.forEach(touched::touch);
            return changes(touched.after(frames), calm.after(frames));
        }
    }

    /** Touches all over some rows of the screen; no more than a queue holds. */
    private static List<Point> allOver(int top, int bottom) {
        List<Point> points = new ArrayList<>();
        for (int y = top; y < bottom; y += 12) {
            for (int x = 6; x < WIDTH; x += 12) points.add(new Point(x, y));
        }
        return points;
    }

    @Test
    static void aTouchOnTheChestReplaysIt() {
        // Its lid drops at once, whereas a fish takes some frames to get away.
        List<Point> lid = answerTo(allOver(0, HEIGHT), 1);
        Check.that(lid.size() > 20, "no lid drops");
        List<Point> onTheLid = List.of(lid.get(lid.size() / 2));
        Check.that(answerTo(onTheLid, 1).size() > lid.size() / 2, "the lid stays open");

        // A fish that was startled along with it may be passing.
        List<Point> stillShut = answerTo(onTheLid, 400);
        stillShut.retainAll(lid);
        Check.that(stillShut.size() < lid.size() / 4, "the lid stays shut");
    }

    @Test
    static void aTouchOnAFishStartlesItAndTouchesInOpenWaterDoNot() {
        List<Point> lid = answerTo(allOver(0, HEIGHT), 1);
        List<Point> fish = answerTo(allOver(0, HEIGHT), 8);
        fish.removeAll(lid);
        Check.that(fish.size() > 20, "no fish darts");

        List<Point> onAFish = List.of(fish.get(fish.size() / 4));
        int atOnce = answerTo(onAFish, 1).size();
        Check.that(answerTo(onAFish, 20).size() > 20 + 2 * atOnce, "the fish does not get away");
        Check.equal(answerTo(allOver(0, 1), 20), List.of(), "changes after touches at the top");
    }

    private static BufferedImage afterPosting(Consumer<Phone> beforeFirstUpdate, Consumer<Phone> beforeFirstRender,
            Consumer<Phone> beforeSecondFrame, Consumer<Phone> beforeThirdFrame) {
        try (Phone phone = new Phone()) {
            beforeFirstUpdate.accept(phone);
            phone.scene.update();
            beforeFirstRender.accept(phone);
            phone.scene.render();
            beforeSecondFrame.accept(phone);
            phone.after(1);
            beforeThirdFrame.accept(phone);
            return phone.after(2);
        }
    }

    @Test
    static void aMessageFromAnotherThreadTakesOneOfThreeRoads() {
        Consumer<Phone> nothing = phone -> {};
        Consumer<Phone> scroll = phone -> CompletableFuture.runAsync(() -> phone.scrollTo(1)).join();
        Consumer<Phone> scrollDuringStep = phone -> Rig.duringNextStep(() -> scroll.accept(phone));
        Consumer<Phone> scrollHalfWay = phone -> phone.scrollTo(0.5);

        BufferedImage inFirst = afterPosting(scroll, nothing, nothing, nothing);
        BufferedImage inSecond = afterPosting(nothing, nothing, scroll, nothing);
        BufferedImage inThird = afterPosting(nothing, nothing, nothing, scroll);
        expectDifferent(inFirst, inSecond, "between the first and the second update");
        expectDifferent(inSecond, inThird, "between the second and the third update");

        expectSame(afterPosting(scrollDuringStep, nothing, nothing, nothing), inSecond, "posted during an update");
        expectSame(afterPosting(nothing, scrollDuringStep, nothing, nothing), inThird, "posted during a render");
        expectSame(afterPosting(nothing, scrollDuringStep, scrollHalfWay, nothing),
                afterPosting(nothing, nothing, scrollHalfWay, scroll), "overtaken by a later message");
    }

    private static Phone startScrolling(Wallpaper wallpaper) {
        Phone phone = new Phone(wallpaper, WIDTH);
        phone.scene.post(Message.HDR_PACKED_PHOTO, 1);
        phone.scrollTo(0.8);
        return phone;
    }

    private static BufferedImage alone(Wallpaper wallpaper) {
        try (Phone phone = startScrolling(wallpaper)) {
            return phone.after(SHARED_FRAMES + 1);
        }
    }

    @Test
    static void bothLibrariesTakeTurnsOnOneThread() {
        BufferedImage hdrAlone = alone(Wallpaper.HDR);
        BufferedImage seaAlone = alone(Wallpaper.SEA);
        expectDifferent(hdrAlone, seaAlone, "between the wallpapers");
        try (Phone sea = startScrolling(Wallpaper.SEA)) {
            try (Phone hdr = startScrolling(Wallpaper.HDR)) {
                for (int frame = 0; frame < SHARED_FRAMES; frame++) {
                    sea.scene.update();
                    hdr.after(1);
                    sea.scene.render();
                }
                expectSame(hdr.after(1), hdrAlone, "of the photo");
            }
            expectSame(sea.after(1), seaAlone, "of the sea");
        }
    }

    @Test
    static void bothLibrariesRunOnThreadsOfTheirOwn() throws Exception {
        CyclicBarrier inStep = new CyclicBarrier(Wallpaper.values().length);
        List<FutureTask<BufferedImage>> runs = new ArrayList<>();
        for (Wallpaper wallpaper : Wallpaper.values()) {
            runs.add(new FutureTask<>(() -> {
                try (Phone phone = startScrolling(wallpaper)) {
                    for (int frame = 0; frame < SHARED_FRAMES; frame++) {
                        inStep.await(1, TimeUnit.MINUTES);
                        phone.after(1);
                    }
                    return phone.after(1);
                }
            }));
        }
        for (FutureTask<BufferedImage> run : runs) new Thread(run).start();
        for (Wallpaper wallpaper : Wallpaper.values()) {
            expectSame(runs.get(wallpaper.ordinal()).get(), alone(wallpaper), "of " + wallpaper);
        }
    }
}
