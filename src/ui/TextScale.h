#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ui {

// The one factor every text of the views is drawn at (1 = as laid out, up to
// 1.5). Views read it as the singleton `TextScale` (`font.pixelSize: 22 *
// TextScale.factor`: a binding on the property, so it follows a change); the settings screen sets it
// from the player's preference. There is one per process, shared by every
// QML engine, so a change reaches all views at once.
class TextScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)

public:
    static constexpr double Min = 1.0;
    static constexpr double Max = 1.5;

    static TextScale *instance();
    // The QML singleton: the process-wide instance, never owned by an engine.
    static TextScale *create(QQmlEngine *, QJSEngine *);

    double factor() const { return factor_; }
    // Clamped to [Min, Max]; anything that is not a number is 1.
    void setFactor(double factor);

signals:
    void factorChanged();

private:
    TextScale() = default;
    double factor_ = 1.0;
};

} // namespace ui
