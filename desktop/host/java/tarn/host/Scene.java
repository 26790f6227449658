package tarn.host;

import android.content.res.AssetManager;
import android.graphics.Bitmap;
import android.view.Surface;
import java.nio.file.Path;

/** A running wallpaper. One thread starts it, draws it and closes it; any thread may post to it. */
public final class Scene implements AutoCloseable {
    public final Wallpaper wallpaper;
    public final int handle;

    private Scene(Wallpaper wallpaper, int handle) {
        if (handle == 0) throw new HostException("the " + wallpaper + " wallpaper did not start");
        this.wallpaper = wallpaper;
        this.handle = handle;
    }

    /** Starts a scene that makes a context of its own for the surface. */
    public static Scene onSurface(Wallpaper wallpaper, Path assets, String config, Surface surface) {
        prepare(wallpaper, assets);
        return new Scene(wallpaper, wallpaper.call("Init", surface, wallpaper.toString(), config));
    }

    /** Starts a scene in the context that is current on this thread; see {@link Offscreen}. */
    public static Scene inCurrentContext(Wallpaper wallpaper, Path assets, String config) {
        prepare(wallpaper, assets);
        return new Scene(wallpaper, wallpaper.call("InitST", wallpaper.toString(), config));
    }

    private static void prepare(Wallpaper wallpaper, Path assets) {
        wallpaper.load();
        wallpaper.call("SetAsset", 0, new AssetManager(assets));
    }

    public void post(Message message) {
        wallpaper.call("Msg", handle, message.type(), message.d0(), message.d1(), message.d2(), message.d3());
    }

    public void post(int type, double... values) {
        post(Message.of(type, values));
    }

    public void setImage(Bitmap bitmap) {
        require("SetImage", handle, 0, bitmap);
    }

    public void update() {
        require("Update", handle, 0);
    }

    public void render() {
        require("Render", handle);
    }

    public void swap() {
        switch (wallpaper) {
            case SEA -> require("Swap", handle);
            case HDR -> require("Swap", handle, 0, 0);
        }
    }

    public void drawFrame() {
        update();
        render();
        swap();
    }

    @Override
    public void close() {
        wallpaper.call("Deinit", handle);
    }

    private void require(String name, Object... arguments) {
        int result = wallpaper.call(name, arguments);
        if (result < 0) throw new HostException(name + " of the " + wallpaper + " wallpaper failed with " + result);
    }
}
