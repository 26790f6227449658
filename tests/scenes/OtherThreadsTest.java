package tarn.test;

import android.graphics.Bitmap;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicIntegerArray;
import tarn.host.Build;
import tarn.host.Message;
import tarn.host.Offscreen;
import tarn.host.Scene;
import tarn.host.Wallpaper;
import tarn.test.Check.Test;

/**
 * "Snapshot" and "Deinit" from threads that do not draw, while one thread draws two scenes in turn, as a home screen
 * does when it also shows a preview: two of the library that the argument names, or one of each for "both". A crash
 * ends the process, which fails the test.
 */
public final class OtherThreadsTest {
    private static final int WIDTH = 48;
    private static final int HEIGHT = 80;
    /** Of each scene, at the least. */
    private static final int RACING_FRAMES = 100;
    /** Of each snapping thread while the drawing thread draws, at the least. */
    private static final int SNAPSHOTS_EACH = 1000;
    private static final int CALM_FRAMES = 50;
    private static final int LIVES = 50;
    private static final int SETTLED_LIVES = 2;
    /** Of each look, far enough apart that the two scenes show different pictures. */
    private static final double[] SCROLL_POSITIONS = {0.2, 0.9};
    /** What rounding can change in a channel. */
    private static final int ROUNDING = 2;

    /** The libraries of the two scenes. */
    private static List<Wallpaper> pair;

    public static void main(String[] arguments) {
        pair = arguments[0].equals("both")
                ? List.of(Wallpaper.HDR, Wallpaper.SEA)
                : Collections.nCopies(2, Wallpaper.valueOf(arguments[0].toUpperCase(Locale.ROOT)));
        Rig.restartRandomNumbers();
        Check.runAll(OtherThreadsTest.class);
    }

    /** A scene in a context of its own, as on a phone, or in one of the host's, whose pictures the test can read. */
    private enum Context {
        OWN,
        HOST
    }

    /** The scene that the number picks, with a look of its own: a photo and a scroll position. */
    private static final class Phone implements AutoCloseable {
        final Offscreen screen;
        final Scene scene;

        Phone(Context context, int look) {
            Wallpaper wallpaper = pair.get(look);
            screen = context == Context.HOST ? new Offscreen(WIDTH, HEIGHT) : null;
            scene = context == Context.HOST ? Scene.inCurrentContext(wallpaper, Build.ASSETS, "")
                                            : Scene.onSurface(wallpaper, Build.ASSETS, "", null);
            scene.post(Message.HDR_PACKED_PHOTO, look);
            scene.post(wallpaper.scrollMessage, SCROLL_POSITIONS[look]);
        }

        /** Updates, renders and swaps; false if a step failed. */
        boolean frame() {
            boolean drawn = call("Update", scene.handle, 0) == 0;
            drawn &= call("Render", scene.handle) == 0;
            boolean hasSwapColor = scene.wallpaper == Wallpaper.HDR;
            int swapped = hasSwapColor ? call("Swap", scene.handle, 0, 0) : call("Swap", scene.handle);
            return drawn && swapped == 0;
        }

        int call(String name, Object... arguments) {
            return scene.wallpaper.call(name, arguments);
        }

        BufferedImage picture() {
            return screen.read();
        }

        @Override
        public void close() {
            scene.close();
            if (screen != null) screen.close();
        }
    }

    /** Frames of scenes drawn in turn on this thread, with the longest run of failed ones. */
    private static final class Drawing {
        int rounds;
        int frames;
        int failed;
        int longestFailedRun;
        private int failedRun;

        void round(List<Phone> phones) {
            rounds++;
            for (Phone phone : phones) {
                frames++;
                if (phone.frame()) {
                    failedRun = 0;
                } else {
                    failed++;
                    longestFailedRun = Math.max(longestFailedRun, ++failedRun);
                }
            }
        }
    }

    /** Threads that snap every scene in turn until they are stopped. Each snap must answer 0 and keep the pixels. */
    private static final class Snappers implements AutoCloseable {
        private static final byte PATTERN = 0x5A;
        private final AtomicBoolean stop = new AtomicBoolean();
        private final AtomicIntegerArray snapshots;
        private final List<Thread> threads = new ArrayList<>();
        private final List<Throwable> failures = new ArrayList<>();

        Snappers(int count, List<Phone> phones) throws InterruptedException {
            snapshots = new AtomicIntegerArray(count);
            CountDownLatch started = new CountDownLatch(count);
            for (int i = 0; i < count; i++) {
                int index = i;
                Thread thread = new Thread(() -> snapUntilStopped(index, phones, started));
                thread.setUncaughtExceptionHandler((t, e) -> {
                    synchronized (failures) {
                        failures.add(e);
                    }
                });
                threads.add(thread);
                thread.start();
            }
            started.await();
        }

        private void snapUntilStopped(int index, List<Phone> phones, CountDownLatch started) {
            Bitmap bitmap = new Bitmap(WIDTH, HEIGHT, Bitmap.RGBA_8888, WIDTH * Integer.BYTES);
            while (bitmap.pixels.hasRemaining()) bitmap.pixels.put(PATTERN);
            started.countDown();
            while (!stop.get()) {
                for (Phone phone : phones) {
                    Check.equal(phone.call("Snapshot", phone.scene.handle, bitmap), 0, "Snapshot");
                }
                snapshots.addAndGet(index, phones.size());
            }
            for (int i = 0; i < bitmap.pixels.capacity(); i++) Check.equal(bitmap.pixels.get(i), PATTERN, "pixel");
        }

        /** How many snapshots each thread has made. */
        int[] snapshots() {
            int[] counts = new int[snapshots.length()];
            Arrays.setAll(counts, snapshots::get);
            return counts;
        }

        /** Whether all threads still snap and one of them has made fewer than `count` snapshots since `before`. */
        boolean lag(int[] before, int count) {
            for (int i = 0; i < before.length; i++) {
                if (snapshots.get(i) - before[i] < count) return threads.stream().allMatch(Thread::isAlive);
            }
            return false;
        }

        @Override
        public void close() {
            stop.set(true);
            for (Thread thread : threads) {
                try {
                    thread.join();
                } catch (InterruptedException e) {
                    throw new AssertionError(e);
                }
            }
            Check.equal(failures, List.of(), "failures of the snapping threads");
        }
    }

    /** How many frames each scene drew, and its picture where the test can read it. */
    private record Run(int frames, List<BufferedImage> pictures) {}

    /**
     * Draws two scenes in turn among that many snapping threads, at least so many frames of each and until the
     * snapping threads have made their share of snapshots, then on their own.
     */
    private static Run drawAmongSnappers(Context context, int snapperCount, int leastFrames)
            throws InterruptedException {
        String what = snapperCount + " snapping threads, " + context + " contexts";
        Rig.restartRandomNumbers();
        try (Phone first = new Phone(context, 0); Phone second = new Phone(context, 1)) {
            List<Phone> phones = List.of(first, second);
            Drawing race = new Drawing();
            try (Snappers snappers = new Snappers(snapperCount, phones)) {
                int[] before = snappers.snapshots();
                while (race.rounds < leastFrames || snappers.lag(before, SNAPSHOTS_EACH)) race.round(phones);
            }
            Check.equal(race.longestFailedRun, 0, "the longest run of failed frames: " + what);

            Drawing calm = new Drawing();
            for (int i = 0; i < CALM_FRAMES; i++) calm.round(phones);
            Check.equal(calm.failed, 0, "frames that failed after the snapping: " + what);
            return new Run(race.rounds + calm.rounds,
                    context == Context.HOST ? List.of(first.picture(), second.picture()) : List.of());
        }
    }

    @Test
    static void snapshotsOnOtherThreadsLeaveTheDrawingThreadItsFrames() throws InterruptedException {
        for (Context context : Context.values()) {
            for (int snappers : new int[] {1, 2}) drawAmongSnappers(context, snappers, RACING_FRAMES);
        }
    }

    @Test
    static void eachSceneDrawsAmongSnapshotsWhatItDrawsWithout() throws InterruptedException {
        Run among = drawAmongSnappers(Context.HOST, 2, RACING_FRAMES);
        List<BufferedImage> with = among.pictures();
        List<BufferedImage> without = drawAmongSnappers(Context.HOST, 0, among.frames() - CALM_FRAMES).pictures();
        Check.that(differ(without.get(0), without.get(1)), "the two scenes look alike, so a mix-up would not show");
        for (int i = 0; i < with.size(); i++) Check.that(!differ(with.get(i), without.get(i)), "scene " + i);
    }

    /** Whether some pixel differs by more than rounding can explain. */
    private static boolean differ(BufferedImage a, BufferedImage b) {
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int pa = a.getRGB(x, y), pb = b.getRGB(x, y);
                for (int shift = 0; shift < 24; shift += 8) {
                    if (Math.abs((pa >> shift & 0xFF) - (pb >> shift & 0xFF)) > ROUNDING) return true;
                }
            }
        }
        return false;
    }

    /**
     * Scenes that start on the drawing thread and are closed on another, which reaches for each one's context just
     * as the drawing thread lets it go for the next scene's.
     */
    @Test
    static void closingOnAnotherThreadLeavesTheDrawingThreadItsFrames() throws InterruptedException {
        try (Phone first = new Phone(Context.OWN, 0); Phone second = new Phone(Context.OWN, 1)) {
            List<Phone> phones = List.of(first, second);
            Drawing race = new Drawing();
            int unheld = 0;
            for (int life = 0; life < LIVES; life++) {
                Phone doomed = new Phone(Context.OWN, life % 2);
                Check.that(doomed.frame(), "the first frame of life " + life);
                // In the first lives the drawing thread has moved on before the closer comes, so the context is free.
                boolean settled = life < SETTLED_LIVES;
                if (settled) race.round(phones);

                // The closer spins, so that it calls as soon as it is told, just as the drawing thread moves on.
                CountDownLatch ready = new CountDownLatch(1);
                AtomicBoolean go = new AtomicBoolean();
                AtomicInteger result = new AtomicInteger(1);
                Thread closer = new Thread(() -> {
                    ready.countDown();
                    while (!go.get()) Thread.onSpinWait();
                    result.set(doomed.call("Deinit", doomed.scene.handle));
                });
                closer.start();
                ready.await();
                go.set(true);
                while (closer.isAlive()) race.round(phones);
                closer.join();

                // -1 when the drawing thread still held the context, which it then frees as it lets go.
                Check.that(result.get() == 0 || (result.get() == -1 && !settled), "Deinit gave " + result.get());
                if (result.get() == 0) unheld++;
            }
            Check.equal(race.longestFailedRun, 0, "the longest run of failed frames");
            System.out.println(
                    unheld + " of " + LIVES + " contexts were free to close, over " + race.frames + " frames");

            Drawing calm = new Drawing();
            for (int i = 0; i < CALM_FRAMES; i++) calm.round(phones);
            Check.equal(calm.failed, 0, "frames that failed after the closing");
        }
    }

    /**
     * A thread whose scene was closed elsewhere while it held the context keeps that context until it lets it go, and
     * then cannot have it back. When it lets it go to snap a scene that another thread draws, it must keep none.
     */
    @Test
    static void aSnapshotFromADeadContextLeavesTheCallerNone() throws Exception {
        ExecutorService caller = Executors.newSingleThreadExecutor();
        // The snapped scene has the other look than the closed one, so that with "both" the two are of two libraries.
        try (Phone first = new Phone(Context.OWN, 1); Phone second = new Phone(Context.OWN, 0)) {
            List<Phone> phones = List.of(first, second);
            Phone doomed = caller.submit(() -> new Phone(Context.OWN, 0)).get();
            Check.that(caller.submit(doomed::frame).get(), "the first frame of the closed scene");
            AtomicInteger closed = new AtomicInteger(1);
            Thread closer = new Thread(() -> closed.set(doomed.call("Deinit", doomed.scene.handle)));
            closer.start();
            closer.join();
            Check.equal(closed.get(), -1, "Deinit while the caller holds the context");

            // The drawing thread has moved on to the second scene, so the first one's context is free to borrow.
            Drawing before = new Drawing();
            before.round(phones);
            Check.equal(before.failed, 0, "frames that failed before the snapshot");
            Bitmap bitmap = new Bitmap(WIDTH, HEIGHT, Bitmap.RGBA_8888, WIDTH * Integer.BYTES);
            Check.equal(caller.submit(() -> first.call("Snapshot", first.scene.handle, bitmap)).get(), 0, "Snapshot");
            boolean callerHasContext = caller.submit(Rig::hasCurrentContext).get();

            Drawing after = new Drawing();
            for (int i = 0; i < CALM_FRAMES; i++) after.round(phones);
            Check.equal(after.failed, 0, "frames that failed after the snapshot");
            Check.that(!callerHasContext, "the caller was left with a context");
        } finally {
            caller.shutdown();
        }
    }
}
