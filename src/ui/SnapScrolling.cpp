#include "SnapScrolling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

SnapScrolling::SnapScrolling(const QString &name, Node *parent) : Node(name, parent) {}

SnapScrolling::~SnapScrolling()
{
    stopClock();
}

double SnapScrolling::SmoothStep(double from, double to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    return from + (to - from) * t;
}

void SnapScrolling::setPanels(const std::vector<Node *> &panels)
{
    panels_.assign(panels.begin(), panels.end());
    pansPos_.assign(panels_.size(), 0.0);
    pansScale_.assign(panels_.size(), 1.0);
    if (selected_ >= int(panels_.size()))
        selected_ = 0;
    if (activeInHierarchy())
        layout();
    emit panelsChanged();
    emit pansScaleChanged();
}

QList<Node *> SnapScrolling::panelList() const
{
    QList<Node *> out;
    for (const QPointer<Node> &p : panels_)
        out.append(p.data());
    return out;
}

double SnapScrolling::contentWidth() const
{
    return pansPos_.empty() ? 0.0 : pansPos_.back() + panelWidth;
}

void SnapScrolling::layout()
{
    // Each panel after the first at the one before plus the reference width
    // and the gap, keeping its own height.
    double x = 0.0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        if (i > 0)
            x += panelWidth + panOffset;
        pansPos_[i] = x;
        if (Node *panel = panels_[i]) {
            panel->SetActive(true);
            panel->setPosition(QPointF(x, panel->position().y()));
        }
    }
    emit panelsChanged();
}

void SnapScrolling::OnShown()
{
    if (keepAwake)
        keepAwake(true);
    layout();
    startClock();
}

void SnapScrolling::startClock()
{
    if (!activeInHierarchy())
        return;
    clock_ = timing::Scheduler::current();
    if (clock_ && frame_ == 0) {
        pending_ = 0.0;
        frame_ = clock_->everyFrame([this](double seconds) {
            pending_ += seconds;
            // Fixed steps, whatever the frame rate; a long stall catches up
            // with at most a second of steps.
            pending_ = std::min(pending_, 1.0);
            while (pending_ >= FixedStep) {
                pending_ -= FixedStep;
                step(FixedStep);
            }
        });
    }
}

void SnapScrolling::OnHidden()
{
    stopClock();
    if (keepAwake)
        keepAwake(false);
}

void SnapScrolling::stopClock()
{
    if (clock_ && frame_ != 0 && timing::Scheduler::current() == clock_)
        clock_->cancel(frame_);
    frame_ = 0;
}

void SnapScrolling::Scrolling(bool dragging)
{
    if (isScrolling_ != dragging) {
        isScrolling_ = dragging;
        emit isScrollingChanged();
    }
    if (dragging)
        setInertia(true);
    startClock();
}

void SnapScrolling::setContentX(double x)
{
    if (!std::isfinite(x) || x == contentX_)
        return;
    contentX_ = x;
    emit contentXChanged();
    startClock(); // the view moved it: the rule has work again
}

void SnapScrolling::setVelocity(double v)
{
    if (!std::isfinite(v) || v == velocity_)
        return;
    velocity_ = v;
    emit velocityChanged();
    startClock();
}

void SnapScrolling::setInertia(bool on)
{
    if (inertia_ == on)
        return;
    inertia_ = on;
    emit inertiaChanged();
}

double SnapScrolling::targetScale(double d) const
{
    // Nearer is bigger: the clamp's upper end on the content position itself.
    const double raw = d > 0.0 ? scaleOffset * panOffset / d : std::numeric_limits<double>::infinity();
    const double clamped = std::isnan(raw) ? MinScale : std::clamp(raw, MinScale, MaxScale);
    return clamped + ScaleLift;
}

void SnapScrolling::step(double dt)
{
    if (panels_.empty())
        return;
    // Past either end with no drag: no flick carries it further.
    if ((contentX_ < pansPos_.front() || contentX_ > pansPos_.back()) && !isScrolling_)
        setInertia(false);

    double nearest = std::numeric_limits<double>::infinity();
    int selected = selected_;
    bool scaled = false;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const double d = std::abs(contentX_ - pansPos_[i]);
        if (d < nearest) {
            nearest = d;
            selected = int(i);
        }
        const double target = targetScale(d);
        double next = SmoothStep(pansScale_[i], target, scaleSpeed * dt);
        if (std::abs(next - target) < SettledScale)
            next = target; // arrived: the steps stop changing it
        if (next != pansScale_[i]) {
            pansScale_[i] = next;
            scaled = true;
        }
    }
    if (selected != selected_) {
        selected_ = selected;
        emit selectedPanIDChanged();
    }
    if (scaled)
        emit pansScaleChanged();

    const double speed = std::abs(velocity_);
    if (speed < SnapSpeedLimit && !isScrolling_)
        setInertia(false);
    if (speed > SnapSpeedLimit || isScrolling_)
        return;
    const double goal = pansPos_[std::size_t(selected_)];
    double next = SmoothStep(contentX_, goal, snapSpeed * dt);
    if (std::abs(next - goal) < SettledPosition)
        next = goal;
    const bool moved = next != contentX_;
    if (moved) {
        contentX_ = next;
        emit contentXChanged();
    }
    // On its panel, every scale arrived, nothing reported: nothing to step
    // until the view reports again, so the frames stop.
    if (!moved && !scaled && speed == 0.0)
        stopClock();
}

} // namespace ui
