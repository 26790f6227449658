package tarn.host;

/** A failure whose message is one line for the user. */
public final class HostException extends RuntimeException {
    private static final long serialVersionUID = 1;

    HostException(String message) {
        super(message);
    }
}
