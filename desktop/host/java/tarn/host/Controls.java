package tarn.host;

import java.awt.Component;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import javax.swing.SwingUtilities;

/** Turns mouse and keys into a phone's messages, and posts them from the UI thread. */
final class Controls extends MouseAdapter {
    /** A quarter of the way from one of five home screens to the next. */
    private static final double SCROLL_STEP = 1.0 / 16;

    private final Scene scene;
    private double scroll;

    Controls(Scene scene) {
        this.scene = scene;
        this.scroll = scene.wallpaper.firstScroll;
    }

    void listenTo(Component component) {
        component.addMouseListener(this);
        component.addMouseMotionListener(this);
        component.addMouseWheelListener(this);
        component.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent event) {
                press(event);
            }
        });
        component.requestFocus();
    }

    @Override
    public void mousePressed(MouseEvent event) {
        touch(Message.TOUCH_DOWN, event);
    }

    @Override
    public void mouseDragged(MouseEvent event) {
        touch(Message.TOUCH_MOVE, event);
    }

    @Override
    public void mouseReleased(MouseEvent event) {
        touch(Message.TOUCH_UP, event);
    }

    @Override
    public void mouseWheelMoved(MouseWheelEvent event) {
        scrollBy(event.getPreciseWheelRotation());
    }

    private void touch(int type, MouseEvent event) {
        if (SwingUtilities.isLeftMouseButton(event)) scene.post(type, event.getX(), event.getY());
    }

    private void press(KeyEvent event) {
        switch (event.getKeyCode()) {
            case KeyEvent.VK_LEFT, KeyEvent.VK_UP -> scrollBy(-1);
            case KeyEvent.VK_RIGHT, KeyEvent.VK_DOWN -> scrollBy(1);
            default -> choosePhoto(Character.digit(event.getKeyChar(), 10));
        }
    }

    private void choosePhoto(int digit) {
        if (digit >= 0 && scene.wallpaper == Wallpaper.HDR) scene.post(Message.HDR_PACKED_PHOTO, digit);
    }

    private void scrollBy(double steps) {
        scroll = Math.max(0, Math.min(1, scroll + steps * SCROLL_STEP));
        scene.post(scene.wallpaper.scrollMessage, scroll);
    }
}
