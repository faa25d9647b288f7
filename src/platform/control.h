#pragma once
// The properties every control shares: its own visibility, position and size in twips
// relative to its container, background and text colour, font. Each control class is a Qt
// widget with this mixin on top.
#include "platform/twips.h"

#include <QColor>
#include <algorithm>
#include <QFont>
#include <QPalette>
#include <QString>

namespace platform {

template <class W>
class Control : public W {
public:
    using W::W;

    // The control's own visible property (true even while its window is hidden).
    bool visible() const { return !this->isHidden(); }

    int leftTw() const { return pixelsToTwips(this, this->x()); }
    int topTw() const { return pixelsToTwips(this, this->y()); }
    int widthTw() const { return pixelsToTwips(this, this->width()); }
    int heightTw() const { return pixelsToTwips(this, this->height()); }
    void setLeftTw(double tw) { this->move(twipsToPixels(this, tw), this->y()); }
    void setTopTw(double tw) { this->move(this->x(), twipsToPixels(this, tw)); }
    void setWidthTw(double tw) { this->resize(std::max(0, twipsToPixels(this, tw)), this->height()); }
    void setHeightTw(double tw) { this->resize(this->width(), std::max(0, twipsToPixels(this, tw))); }
    void setGeometryTw(double left, double top, double width, double height)
    {
        this->setGeometry(twipsToPixels(this, left), twipsToPixels(this, top),
                          std::max(0, twipsToPixels(this, width)), std::max(0, twipsToPixels(this, height)));
    }

    QColor backColor() const { return this->palette().color(this->backgroundRole()); }
    void setBackColor(const QColor &c)
    {
        QPalette p = this->palette();
        p.setColor(this->backgroundRole(), c);
        this->setPalette(p);
        this->setAutoFillBackground(true);
        back_ = c;
        keepColours();
    }
    QColor foreColor() const { return this->palette().color(this->foregroundRole()); }
    void setForeColor(const QColor &c)
    {
        QPalette p = this->palette();
        p.setColor(this->foregroundRole(), c);
        this->setPalette(p);
        fore_ = c;
        keepColours();
    }

    QString fontName() const { return this->font().family(); }
    void setFontName(const QString &name)
    {
        QFont f = this->font();
        f.setFamily(name);
        this->setFont(f);
    }
    // Point sizes of the layout; the font itself is smaller by the window's layout scale.
    double fontSize() const { return this->font().pointSizeF() / layoutScale(this); }
    void setFontSize(double points)
    {
        QFont f = this->font();
        f.setPointSizeF(points * layoutScale(this));
        this->setFont(f);
    }
    bool fontBold() const { return this->font().bold(); }
    void setFontBold(bool bold)
    {
        QFont f = this->font();
        f.setBold(bold);
        this->setFont(f);
    }

    // Paints the control now, not at the next pass of the event loop.
    void refresh() { this->repaint(); }

private:
    // A colour given to a control tells something (a state, a warning), so a desktop theme
    // must not take it: the colours go into the control's own style sheet as well, which an
    // application style sheet does not override as it does every palette. Text on a colour
    // of the control's own is black unless it has a colour too; labels inside the control
    // (a frame's rows) stand on its colour with its text colour.
    void keepColours()
    {
        QString rules;
        if (back_.isValid())
            rules += QStringLiteral("background-color: %1;").arg(back_.name());
        if (fore_.isValid() || back_.isValid())
            rules += QStringLiteral(" color: %1;").arg(fore_.isValid() ? fore_.name() : QStringLiteral("#000000"));
        const QString type = QString::fromLatin1(this->metaObject()->className());
        const QString sheet = QStringLiteral("%1, %1 QLabel { %2 }").arg(type, rules);
        if (sheet != this->styleSheet())
            this->setStyleSheet(sheet);
    }

    QColor back_, fore_;
};

} // namespace platform
