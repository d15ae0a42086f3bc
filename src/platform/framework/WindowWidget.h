#pragma once

#include <QTimer>
#include <QWidget>

class Window;

// The top-level widget of a framework window: it hands the window system's moves, resizes
// and close requests to its window.
class WindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(Window& owner);

    // An empty title stays empty on screen, where Qt would show the program's name instead.
    void SetTitle(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Window& owner_;
    // A live resize reports each step; the resize counts as ended once the steps stop.
    QTimer resizeEnded_;
};
