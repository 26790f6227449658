package android.content.res;

import java.nio.charset.Charset;
import java.nio.file.Path;

/** The files of a folder as an application's assets. AAssetManager_fromJava reads the field. */
public final class AssetManager {
    /** In the file system's encoding, which JNI's strings are not. */
    private final byte[] folder;

    public AssetManager(Path folder) {
        Charset encoding = Charset.forName(System.getProperty("native.encoding"));
        this.folder = folder.toAbsolutePath().toString().getBytes(encoding);
    }
}
