#pragma once

#include <QLabel>

namespace ui {

// A caption that acts on a mouse-up, like a link. Keyboard users reach it with Tab and Space/Enter;
// assistive technology reads it as a link (its accessible name, else its caption) and can press it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // What a click does: emits clicked() when the link is enabled.
    void activate();

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ui
