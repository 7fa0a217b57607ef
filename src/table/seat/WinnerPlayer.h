#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "timing/Sequence.h"
#include "ui/Image.h"
#include "ui/Node.h"

// The winner highlight drawn over a seat: a glowing surface with a short
// pulse (the animation state WinnerAnimationState) that ends by itself after
// HighlightSeconds. `WinAnimation` is the animation player: enabled or not,
// and the state it plays (empty: stopped).
class WinnerPlayer : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its seat")
    Q_PROPERTY(ui::Image *Stars READ Stars CONSTANT)
    Q_PROPERTY(ui::Image *Round READ Round CONSTANT)
    Q_PROPERTY(ui::Image *rectangleSurface READ rectangleSurface CONSTANT)
    Q_PROPERTY(bool WinAnimationEnabled READ WinAnimationEnabled NOTIFY winAnimationChanged)
    Q_PROPERTY(QString WinAnimationState READ WinAnimationState NOTIFY winAnimationChanged)
    // True while the highlight is on: the view glows and pulses.
    Q_PROPERTY(bool highlightOn READ highlightOn NOTIFY winAnimationChanged)

public:
    static constexpr double HighlightSeconds = 2.0;
    static inline const QString WinnerAnimationState = QStringLiteral("Image-Winner-Animation");
    static constexpr const char *CloseSequenceName = "CloseAnimation";

    explicit WinnerPlayer(ui::Node *parent = nullptr);

    ui::Image *Stars() const { return stars_; }
    ui::Image *Round() const { return round_; }
    ui::Image *rectangleSurface() const { return rectangleSurface_; }
    bool WinAnimationEnabled() const { return animationEnabled_; }
    QString WinAnimationState() const { return animationState_; }
    bool highlightOn() const { return animationEnabled_ && !animationState_.isEmpty(); }

    // true: the surface shown, the pulse playing, closed after HighlightSeconds;
    // false: ResetData.
    Q_INVOKABLE void IsAnimationOn(bool on);
    Q_INVOKABLE void CloseAnimation();
    // Playback stopped, the player disabled, every picture hidden, scale 1.
    Q_INVOKABLE void ResetData();

    QString typeName() const override { return QStringLiteral("WinnerPlayer"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void winAnimationChanged();

protected:
    void OnShown() override;

private:
    static timing::Sequence closeLater(WinnerPlayer *self);
    void setAnimation(bool enabled, const QString &state);

    ui::Image *stars_;
    ui::Image *round_;
    ui::Image *rectangleSurface_;
    bool animationEnabled_ = false;
    QString animationState_;
};
