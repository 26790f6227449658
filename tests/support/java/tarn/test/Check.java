package tarn.test;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.time.Duration;
import java.time.Instant;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.Callable;

/** All the test framework that the Java tests need. A check that fails throws, which ends its test. */
public final class Check {
    /** Marks a static method without parameters as a test. */
    @Retention(RetentionPolicy.RUNTIME)
    public @interface Test {}

    private static final Duration PATIENCE = Duration.ofSeconds(60);
    private static final long POLL_MILLIS = 10;

    private Check() {}

    /** Runs the tests of a class in the order of their names, then ends the process: with 0 if all passed. */
    public static void runAll(Class<?> suite) {
        List<Method> tests = Arrays.stream(suite.getDeclaredMethods())
                .filter(method -> method.isAnnotationPresent(Test.class))
                .sorted(Comparator.comparing(Method::getName))
                .toList();
        long passed = tests.stream().filter(Check::passes).count();
        System.out.println(passed + " of " + tests.size() + " tests passed");
        System.exit(passed > 0 && passed == tests.size() ? 0 : 1);
    }

    public static void that(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    /** Arrays are compared by their elements. */
    public static void equal(Object actual, Object expected, String what) {
        that(Objects.deepEquals(actual, expected), what + ": " + show(actual) + ", expected " + show(expected));
    }

    public static void near(double actual, double expected, double tolerance, String what) {
        that(Math.abs(actual - expected) <= tolerance, what + ": " + actual + ", expected about " + expected);
    }

    /** Waits for something that another thread or process does, for long enough on the busiest machine. */
    public static void eventually(Callable<Boolean> condition, String what) throws Exception {
        Instant deadline = Instant.now().plus(PATIENCE);
        while (!condition.call()) {
            that(Instant.now().isBefore(deadline), "gave up waiting: " + what);
            Thread.sleep(POLL_MILLIS);
        }
    }

    private static boolean passes(Method test) {
        try {
            test.setAccessible(true);
            test.invoke(null);
            return true;
        } catch (ReflectiveOperationException e) {
            System.err.println("FAILED " + test.getName());
            (e instanceof InvocationTargetException ? e.getCause() : e).printStackTrace();
            return false;
        }
    }

    private static String show(Object value) {
        String inBrackets = Arrays.deepToString(new Object[] {value});
        return inBrackets.substring(1, inBrackets.length() - 1);
    }
}
