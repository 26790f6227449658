package tarn.host;

import java.net.URISyntaxException;
import java.nio.file.Path;

/** The build folder that this jar lies in, with the libraries and the packs beside it. */
public final class Build {
    public static final Path FOLDER = jar().getParent();
    public static final Path ASSETS = FOLDER.resolve("assets");

    private Build() {}

    /** Loads a library of this build, such as "tarn_sea". Loading one again does nothing. */
    public static void load(String library) {
        try {
            System.load(FOLDER.resolve(System.mapLibraryName(library)).toString());
        } catch (UnsatisfiedLinkError e) {
            throw new HostException(e.getMessage());
        }
    }

    private static Path jar() {
        try {
            return Path.of(Build.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        } catch (URISyntaxException e) {
            throw new IllegalStateException(e);
        }
    }
}
