package tarn.test;

import android.content.res.AssetManager;
import android.graphics.Bitmap;
import android.view.Surface;
import java.awt.Canvas;
import java.awt.Frame;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.FutureTask;
import java.util.stream.IntStream;
import tarn.host.Build;
import tarn.host.Main;
import tarn.host.Offscreen;
import tarn.host.WallpaperWindow;
import tarn.test.Check.Test;

/** The fourteen natives of the library named by the argument, with probe_scene.cpp behind them. */
public final class NativesTest {
    private static final int ASK_NOTHING = 0, ASK_HALVES = 1, ASK_SIZE = 2, ASK_MESSAGE = 3, ASK_BYTES = 4;
    private static final int RENDER_RESULT = 7;
    private static final int RED = 0xFF0000, GREEN = 0x00FF00;

    private static Library library;
    private static Path logFile;
    private static int logRead;

    public static void main(String[] arguments) throws Exception {
        library = new Library(arguments[0]);
        logFile = Path.of("natives_" + library.variant() + ".log");
        Build.load("tarn_host");
        callHost(Main.class, "redirectLog", logFile.toString());
        Check.runAll(NativesTest.class);
    }

    /** Borrows one of the host's private helpers. */
    private static Object callHost(Class<?> owner, String name, Object argument) throws Exception {
        Method helper = owner.getDeclaredMethod(name, argument.getClass());
        helper.setAccessible(true);
        return helper.invoke(null, argument);
    }

    /** Looks at what was logged since the last look. */
    private static void expectLog(String... parts) throws Exception {
        String whole = Files.readString(logFile);
        String fresh = whole.substring(logRead);
        logRead = whole.length();
        for (String part : parts) Check.that(fresh.contains(part), "no \"" + part + "\" in:\n" + fresh);
    }

    private static void expect(int result, String name, Object... arguments) {
        Check.equal(library.call(name, arguments), result, name + Arrays.toString(arguments));
    }

    /** A running probe, on a pbuffer unless it is given a surface. */
    private static final class Probe implements AutoCloseable {
        final int handle;

        Probe() {
            this(null);
        }

        Probe(Surface surface) {
            handle = library.call("Init", surface, "probe", null);
            Check.that(handle != 0, "the probe starts");
        }

        int[] ask(int request, int argument, int length) {
            int[] answer = new int[length];
            expect(0, "GetArrayI", handle, request, argument, answer);
            return answer;
        }

        /** Runs an update, which must see one message: its type, then the halves of its doubles. */
        int[] onlyMessage() {
            expect(1, "Update", handle, 0);
            return ask(ASK_MESSAGE, 0, 9);
        }

        /** That message's buffer must be exactly these bytes. */
        void expectBytes(int... bytes) {
            int[] answer = new int[bytes.length + 1];
            Arrays.fill(answer, -1);
            expect(0, "GetArrayI", handle, ASK_BYTES, 0, answer);
            Check.equal(Arrays.stream(answer).filter(value -> value >= 0).toArray(), bytes, "the buffer");
        }

        @Override
        public void close() {
            library.call("Deinit", handle);
        }
    }

    private static int highHalf(double value) {
        return (int) (Double.doubleToRawLongBits(value) >> 32);
    }

    /** Two rows of three pixels in a stride of 16, each byte holding its own offset. */
    private static Bitmap numberedBitmap(int format) {
        Bitmap bitmap = new Bitmap(3, 2, format, 16);
        for (int i = 0; i < bitmap.pixels.capacity(); i++) bitmap.pixels.put(i, (byte) i);
        return bitmap;
    }

    @Test
    static void setAssetAndGetConfigNeedNoScene() {
        expect(0, "SetAsset", 5, new AssetManager(Path.of(".")));
        expect(0, "SetAsset", 5, null);
        Check.equal(library.invoke("GetConfig", "probe"), "sgreeting$hello", "a registered text");
        for (String name : new String[] {"stillborn", "unknown", "", null}) {
            Check.equal(library.invoke("GetConfig", name), "", "the text of " + name);
        }
    }

    @Test
    static void aFrameIsDrawnIntoTheHostsContext() throws Exception {
        try (Offscreen host = new Offscreen(12, 7)) {
            int handle = library.call("InitST", "probe", "skey$value");
            expectLog("ConfigParam(key):value", "SceneST Init end\nW/KAJNI: 3DApp Init:probe\nW/KAJNI: Init Over.\n");
            int[] size = new int[2];
            expect(0, "GetArrayI", handle, ASK_SIZE, 0, size);
            Check.equal(size, new int[] {12, 7}, "the size");

            expect(0, "Update", handle, 99);
            expect(RENDER_RESULT, "Render", handle);
            Check.equal(library.swap(handle, 0), 0, "Swap");
            Check.equal(host.read().getRGB(0, 0) & 0xFFFFFF, GREEN, "the frame");

            library.swap(handle, 0xFF0000FF);
            expect(0, "Deinit", handle);
            Check.equal(host.read().getRGB(0, 0) & 0xFFFFFF, library.swapTakesColor() ? RED : GREEN, "after a colour");
        }
    }

    @Test
    static void aStartThatCannotSucceedGivesHandleZero() throws Exception {
        for (String name : new String[] {null, "", "stillborn"}) expect(0, "Init", null, name, "");
        expect(0, "Init", new Surface(0, 8, 8), "probe", "");
        FutureTask<Integer> withoutContext = new FutureTask<>(() -> library.call("InitST", "probe", ""));
        new Thread(withoutContext).start();
        Check.equal(withoutContext.get(), 0, "InitST without a context");
    }

    @Test
    static void aWindowIsFollowedInSizeAndGivenBack() throws Exception {
        Frame frame = new Frame();
        Canvas canvas = new Canvas();
        canvas.setSize(60, 40);
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        Surface surface = (Surface) callHost(WallpaperWindow.class, "surfaceOf", canvas);

        try (Probe probe = new Probe(surface)) {
            Check.equal(probe.ask(ASK_SIZE, 0, 2), new int[] {60, 40}, "the size");

            // A window takes only one EGL surface.
            expect(0, "Init", surface, "probe", "");
            expectLog("Wnd-Size: w=60,h=40", "WindowSurface Failed.1\nF/K3D: KE_GR:eglCreateWindowSurface Failed.2");
            Check.equal(surface.references(), 1, "references after the failed start");

            canvas.setSize(30, 50);
            frame.pack();
            Check.eventually(() -> {
                expect(0, "Update", probe.handle, 0);
                expect(RENDER_RESULT, "Render", probe.handle);
                Check.equal(library.swap(probe.handle, 0), 0, "Swap");
                return Arrays.equals(probe.ask(ASK_SIZE, 0, 2), new int[] {30, 50});
            }, "the new size");
        }
        Check.equal(surface.references(), 0, "references after Deinit");
        frame.dispose();
    }

    @Test
    static void aZeroClosedOrUnknownHandleTouchesNoScene() {
        Probe closed = new Probe();
        closed.close();
        try (Probe running = new Probe()) {
            Bitmap bitmap = numberedBitmap(Bitmap.A_8);
            for (int handle : new int[] {0, closed.handle, -1, 0x7F001000}) {
                expect(0, "Update", handle, 0);
                expect(0, "Render", handle);
                Check.equal(library.swap(handle, -1), 0, "Swap");
                expect(0, "Msg", handle, 1, 0, 0, 0, 0);
                expect(-1, "SetImage", handle, 0, bitmap);
                expect(-1, "Snapshot", handle, bitmap);
                expect(-1, "SetArrayF", handle, 0, 0, new float[1]);
                expect(-1, "GetArrayF", handle, ASK_HALVES, 1, new float[1]);
                expect(-1, "GetArrayI", handle, ASK_SIZE, 0, new int[2]);
                expect(0, "Deinit", handle);
            }
            expect(0, "Update", running.handle, 0);
            expect(RENDER_RESULT, "Render", running.handle);
        }
    }

    @Test
    static void msgKeepsEveryBitAndCarriesNoBuffer() {
        try (Probe probe = new Probe()) {
            double forged = Double.longBitsToDouble(0x0000000100000005L);
            expect(0, "Msg", probe.handle, 32, 1.0, -2.0, forged, Double.NaN);
            Check.equal(probe.onlyMessage(),
                    new int[] {32, 0, 0x3FF00000, 0, 0xC0000000, 5, 1, 0, 0x7FF80000}, "the record");
            probe.expectBytes();
        }
    }

    @Test
    static void setImageCopiesEachFormatRowByRow() throws Exception {
        int[][] formats = {{1, 5, 4}, {4, 4, 2}, {7, 1, 2}, {8, 7, 1}, {2, 0, 1}, {-9, 0, 1}}; // Android's, id, bytes
        try (Probe probe = new Probe()) {
            for (int[] format : formats) {
                Bitmap bitmap = numberedBitmap(format[0]);
                expect(0, "SetImage", probe.handle, 6, bitmap);
                Check.that(!bitmap.isLocked(), "the pixels are unlocked");
                bitmap.pixels.put(0, (byte) 99);

                int[] record = probe.onlyMessage();
                Check.that(record[6] != 0, "a token");
                Check.equal(record, new int[] {32, 0, highHalf(6), 3, 2, format[1], record[6], 0, 0}, "the record");
                probe.expectBytes(IntStream.range(0, 32).filter(offset -> offset % 16 < 3 * format[2]).toArray());
            }
            expectLog("BMP Info:s=16 x=3 y=2\nW/K3D: BMP data: 3020100 7060504 b0a0908 13121110 \n",
                    "F/K3D: Bitmap format error!");
        }
    }

    @Test
    static void setImageQueuesABlankOnlyForABitmapThatCannotBeDescribed() throws Exception {
        try (Probe probe = new Probe()) {
            Bitmap bitmap = numberedBitmap(Bitmap.A_8);
            Bitmap huge = new Bitmap(0x10000, 0x10000, Bitmap.RGBA_8888, 0x40000, ByteBuffer.allocateDirect(1));
            bitmap.recycle();
            for (Bitmap refused : new Bitmap[] {bitmap, huge}) {
                expect(-1, "SetImage", probe.handle, 6, refused);
                Check.that(!refused.isLocked(), "the pixels are unlocked");
            }
            expect(0, "Update", probe.handle, 0);

            bitmap.invalidate();
            for (Bitmap unreadable : new Bitmap[] {bitmap, null}) {
                expect(-1, "SetImage", probe.handle, 6, unreadable);
                Check.equal(probe.onlyMessage(), new int[] {32, 0, highHalf(6), 4, 4, 0, 0, 0, 0}, "the record");
                probe.expectBytes();
            }
            expectLog("AndroidBitmap_lockPixels() failed ! error=-2", "AndroidBitmap_getInfo() failed ! error=-1");
        }
    }

    @Test
    static void snapshotLeavesThePixelsAsTheyAre() {
        try (Probe probe = new Probe()) {
            Bitmap bitmap = numberedBitmap(Bitmap.RGBA_8888);
            expect(RENDER_RESULT, "Render", probe.handle);
            expect(0, "Snapshot", probe.handle, bitmap);
            Check.equal(bitmap.pixels, numberedBitmap(Bitmap.RGBA_8888).pixels, "the pixels");
            Check.that(!bitmap.isLocked(), "the pixels are unlocked");

            bitmap.recycle();
            expect(-2, "Snapshot", probe.handle, bitmap);
            expect(-1, "Snapshot", probe.handle, null);
        }
    }

    @Test
    static void setArrayQueuesACopy() {
        try (Probe probe = new Probe()) {
            expect(-2, "SetArrayF", probe.handle, 3, -4, null);
            expect(0, "SetArrayF", probe.handle, 3, -4, new float[] {1, -2});
            int[] record = probe.onlyMessage();
            Check.that(record[2] != 0, "a token");
            Check.equal(record, new int[] {15, 2, record[2], 65, 0, 3, -4, 0, 0}, "the record");
            probe.expectBytes(0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0);

            expect(0, "SetArrayF", probe.handle, 0, 0, new float[0]);
            Check.equal(probe.onlyMessage()[1], 0, "the count of an empty array");
        }
    }

    @Test
    static void getArrayCopiesWhatFits() throws Exception {
        try (Probe probe = new Probe()) {
            float[] floats = {9, 9};
            expect(-7, "GetArrayF", probe.handle, ASK_NOTHING, 0, floats);
            expect(-7, "GetArrayF", probe.handle, ASK_HALVES, 0, floats);
            expect(-7, "GetArrayF", probe.handle, ASK_HALVES, 5, new float[0]);
            expect(-7, "GetArrayF", probe.handle, ASK_HALVES, 5, null);
            expect(1, "GetArrayF", probe.handle, ASK_HALVES, 1, floats);
            Check.equal(floats, new float[] {0.5f, 9}, "a long array");
            expect(5, "GetArrayF", probe.handle, ASK_HALVES, 5, floats);
            Check.equal(floats, new float[] {0.5f, 1.5f}, "a short array");
            expectLog("E/K3D: Java's array too short");

            Check.equal(probe.ask(ASK_NOTHING, 0, 1), new int[] {0}, "no answer");
            Check.equal(probe.ask(ASK_SIZE, 0, 3), new int[] {16, 16, 0}, "a long array");
            Check.equal(probe.ask(ASK_SIZE, 0, 1), new int[] {16}, "a short array");
            expectLog("E/K3D: Java's array too short");
            expect(0, "GetArrayI", probe.handle, ASK_SIZE, 0, null);
        }
    }

    @Test
    static void deinitMayRaceWithEveryOtherNative() throws Exception {
        for (int round = 0; round < 20; round++) {
            Probe probe = new Probe();
            Bitmap bitmap = numberedBitmap(Bitmap.RGB_565);
            CountDownLatch posting = new CountDownLatch(1);
            FutureTask<Void> closer = new FutureTask<>(() -> {
                posting.await();
                probe.close();
                return null;
            });
            FutureTask<Void> poster = new FutureTask<>(() -> {
                while (library.call("SetImage", probe.handle, 0, bitmap) == 0) {
                    library.call("SetArrayF", probe.handle, 0, 0, new float[4]);
                    library.call("GetArrayF", probe.handle, ASK_HALVES, 4, new float[4]);
                    library.call("Msg", probe.handle, 1, 0, 0, 0, 0);
                    posting.countDown();
                }
            }, null);
            new Thread(closer).start();
            new Thread(poster).start();

            while (library.call("Render", probe.handle) == RENDER_RESULT) {
                library.call("Update", probe.handle, 0);
                library.swap(probe.handle, 0);
            }
            closer.get();
            poster.get();
            Check.that(!bitmap.isLocked(), "the pixels are unlocked");
        }
    }

    @Test
    static void closingASceneSparesTheOtherLibraryAndTheHost() {
        Library other = new Library(library.variant().equals("hdr") ? "sea" : "hdr");
        try (Offscreen host = new Offscreen(4, 4)) {
            int guest = other.call("InitST", "probe", "");
            int neighbour = other.call("Init", null, "probe", "");
            new Probe().close();

            for (int handle : new int[] {guest, neighbour}) {
                Check.equal(other.call("Render", handle), RENDER_RESULT, "Render");
                Check.equal(other.call("Deinit", handle), 0, "Deinit");
            }
            Check.equal(host.read().getRGB(0, 0) & 0xFFFFFF, GREEN, "the host's frame");
        }
    }

    /** A library finds its bridge class through the loader of the class that loads it. */
    public static final class Stranger {
        public static void load(String path) {
            System.load(path);
        }

        /** What the JNI_OnLoad of the library at that path returns when this class calls it. */
        public static native int onLoad(String path);
    }

    @Test
    static void theLibraryDoesNotLoadWithoutItsBridgeClass() throws Exception {
        Path original = Path.of(System.mapLibraryName("probe_" + library.variant())).toAbsolutePath();
        Path copy = Files.copy(original, Path.of(original + ".copy"), StandardCopyOption.REPLACE_EXISTING);
        Path caller = Path.of(System.mapLibraryName("onload_caller")).toAbsolutePath();
        URL testsAlone = NativesTest.class.getProtectionDomain().getCodeSource().getLocation();
        Throwable refusal = null;
        int result = 0;
        try (URLClassLoader loader = new URLClassLoader(new URL[] {testsAlone}, null)) {
            Class<?> stranger = loader.loadClass(Stranger.class.getName());
            stranger.getMethod("load", String.class).invoke(null, caller.toString());
            result = (Integer) stranger.getMethod("onLoad", String.class).invoke(null, copy.toString());
            stranger.getMethod("load", String.class).invoke(null, copy.toString());
        } catch (InvocationTargetException e) {
            refusal = e.getCause();
        } finally {
            Files.delete(copy);
        }
        Check.equal(result, -1, "what JNI_OnLoad returns");
        Check.that(refusal instanceof NoClassDefFoundError, "refused with " + refusal);
    }
}
