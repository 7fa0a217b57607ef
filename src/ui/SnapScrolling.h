#pragma once

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

#include "timing/Scheduler.h"
#include "ui/Node.h"

namespace ui {

// A snapping carousel: panels side by side in a horizontally scrolled
// content, the one nearest the content position grows, and once a drag has
// ended and the content moves slowly the content glides onto that panel.
//
// The model owns the rule; the view owns the scrolling. The view reports
// the content position and speed (`contentX`, `velocity`) and drags
// (`Scrolling`), and follows `contentX` when the model moves it and
// `inertia` (off: the view stops a running flick). Panels are nodes; the
// model sets their positions and exposes their scales (`pansScale`).
//
// Everything runs on the scheduler's frames in fixed steps of FixedStep
// seconds, only while the carousel is shown and only until it has settled
// (on its panel, every scale arrived): a report of the view starts the
// frames again. `keepAwake` (when set) is told when the display should be
// kept from sleeping: while shown.
class SnapScrolling : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
    Q_PROPERTY(double velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
    Q_PROPERTY(bool inertia READ inertia NOTIFY inertiaChanged)
    Q_PROPERTY(bool isScrolling READ isScrolling NOTIFY isScrollingChanged)
    Q_PROPERTY(int selectedPanID READ selectedPanID NOTIFY selectedPanIDChanged)
    Q_PROPERTY(QList<qreal> pansScale READ pansScaleList NOTIFY pansScaleChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY panelsChanged)

public:
    static constexpr double FixedStep = 0.02;
    static constexpr double SnapSpeedLimit = 400.0;
    static constexpr double MinScale = 0.5;
    static constexpr double MaxScale = 1.0;
    static constexpr double ScaleLift = 0.3;
    static constexpr double SettledScale = 1e-4;   // closer than this to its target: arrived
    static constexpr double SettledPosition = 0.05; // pixels

    // Settings of the screen that places the carousel.
    double panOffset = 24.0;   // the gap between panels
    double snapSpeed = 10.0;
    double scaleOffset = 2.0;
    double scaleSpeed = 6.0;
    double panelWidth = 300.0; // the reference panel's width: the spacing

    SnapScrolling(const QString &name, Node *parent);
    ~SnapScrolling() override;

    // The panels in order; lays them out when shown (and at once if shown).
    void setPanels(const std::vector<Node *> &panels);
    int panCount() const { return int(panels_.size()); }
    std::function<void(bool)> keepAwake;

    // The view's reports.
    Q_INVOKABLE void Scrolling(bool dragging);
    void setContentX(double x);
    void setVelocity(double v);

    double contentX() const { return contentX_; }
    double velocity() const { return velocity_; }
    bool inertia() const { return inertia_; }
    bool isScrolling() const { return isScrolling_; }
    int selectedPanID() const { return selected_; }
    const std::vector<double> &pansPos() const { return pansPos_; }
    const std::vector<double> &pansScale() const { return pansScale_; }
    QList<qreal> pansScaleList() const { return QList<qreal>(pansScale_.begin(), pansScale_.end()); }
    QList<Node *> panelList() const;
    double contentWidth() const;

    // One fixed step of the rule (the frame clock calls it; tests may too).
    void step(double dt = FixedStep);
    // The scale a panel at distance d from the content position grows to.
    double targetScale(double d) const;

    static double SmoothStep(double from, double to, double t);

signals:
    void contentXChanged();
    void velocityChanged();
    void inertiaChanged();
    void isScrollingChanged();
    void selectedPanIDChanged();
    void pansScaleChanged();
    void panelsChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void layout();
    void setInertia(bool on);
    void startClock();
    void stopClock();

    std::vector<QPointer<Node>> panels_;
    std::vector<double> pansPos_;   // each panel's x: the content position that centres it
    std::vector<double> pansScale_;
    double contentX_ = 0.0;
    double velocity_ = 0.0;
    bool inertia_ = true;
    bool isScrolling_ = false;
    int selected_ = 0;
    double pending_ = 0.0; // frame time not yet stepped
    timing::Scheduler::Id frame_ = 0;
    timing::Scheduler *clock_ = nullptr;
};

} // namespace ui
