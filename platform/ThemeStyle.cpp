/*
 * Paints control parts into 32-bit surfaces by filling Qt style options by hand and passing them
 * to one shared Fusion style, without any widget behind them. The state of a part is first turned
 * into Qt's flags and palette, then the range of a track is added for scroll bars and sliders.
 * Drawing, track geometry and hit testing fill the slider option the same way, so a thumb is found
 * where it was drawn. Without a widget application there is no style: drawing does nothing and the
 * queries report nothing found.
 */
#include "platform/ThemeStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <memory>

#include "platform/Raster.h"

namespace platform {

namespace {

// Made on the first call that finds a widget application and kept from then on. Until then the
// result is null and the next call tries again, so callers check it before they fill or draw
// anything.
QStyle *fusion()
{
    static std::unique_ptr<QStyle> style;
    if (style == nullptr && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
        style.reset(QStyleFactory::create("Fusion"));
    return style.get();
}

QRect qrect(const Rect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Adds the width and height to the corner because QRect::right() and bottom() name the last pixel
// inside, while a Rect ends one past it.
Rect ours(const QRect &r)
{
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Fills what the parts have in common. The style must exist, since its palette is read here
// without a check.
void fillState(QStyleOption &o, const ThemeState &s, const Rect &r)
{
    o.rect = qrect(r);
    o.palette = fusion()->standardPalette();
    o.state = QStyle::State_None;
    if (!s.disabled)
        o.state |= QStyle::State_Enabled | QStyle::State_Active;
    if (s.pressed)
        o.state |= QStyle::State_Sunken;
    else
        o.state |= QStyle::State_Raised;
    if (s.on)
        o.state |= QStyle::State_On;
    else
        o.state |= QStyle::State_Off;
    if (s.hover)
        o.state |= QStyle::State_MouseOver;
    if (s.focus)
        o.state |= QStyle::State_HasFocus;
    // The colour group picks the greyed colours: the state flags alone do not change which palette
    // entries the style reads.
    o.palette.setCurrentColorGroup(s.disabled ? QPalette::Disabled : QPalette::Active);
}

// Describes a scroll bar or slider to the style. The rectangle sets the coordinates that geometry
// and hit tests answer in; the callers here pass one at the origin.
void fillSlider(QStyleOptionSlider &o, ThemePart part, const ThemeState &s, const Rect &r, const ThemeTrack &t)
{
    fillState(o, s, r);
    o.minimum = t.minimum;
    // The maximum is raised to the minimum first, since std::clamp needs an ordered range: with 0
    // to -5 and value 3, the range becomes 0 to 0 and the value 0.
    o.maximum = std::max(t.minimum, t.maximum);
    o.sliderPosition = o.sliderValue = std::clamp(t.value, o.minimum, o.maximum);
    o.pageStep = std::max(1, t.page);
    o.singleStep = 1;
    o.orientation = t.horizontal ? Qt::Horizontal : Qt::Vertical;
    if (t.horizontal)
        o.state |= QStyle::State_Horizontal;
    o.subControls = part == ThemePart::Slider ? QStyle::SC_SliderGroove | QStyle::SC_SliderHandle : QStyle::SC_All;
    if (part == ThemePart::Slider && t.ticks) {
        o.subControls |= QStyle::SC_SliderTickmarks;
        o.tickPosition = QSlider::TicksBelow;
        o.tickInterval = t.tickInterval;
    }
    // A disabled control shows no part as pressed, whatever the track says.
    if (!s.disabled)
        switch (t.pressedPart) {
        case 2: o.activeSubControls = QStyle::SC_ScrollBarSubLine; break;
        case 3: o.activeSubControls = QStyle::SC_ScrollBarAddLine; break;
        case 4: o.activeSubControls = QStyle::SC_ScrollBarSubPage; break;
        case 5: o.activeSubControls = QStyle::SC_ScrollBarAddPage; break;
        case 6:
            o.activeSubControls = part == ThemePart::Slider ? QStyle::SC_SliderHandle : QStyle::SC_ScrollBarSlider;
            break;
        default: break;
        }
}

// Draws the parts that need no track: the two indicators, the two combo box forms, and push
// buttons in the default case.
void drawButton(QPainter &p, ThemePart part, const ThemeState &s, const Rect &r)
{
    QStyle *st = fusion();
    switch (part) {
    case ThemePart::CheckBox:
    case ThemePart::RadioButton: {
        QStyleOptionButton o;
        fillState(o, s, r);
        st->drawPrimitive(part == ThemePart::CheckBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                          &o, &p);
        return;
    }
    case ThemePart::PopupButton:
    case ThemePart::ComboButton: {
        QStyleOptionComboBox o;
        fillState(o, s, r);
        // The same combo box control serves both parts; being editable makes the style draw it as
        // a text field with an arrow instead of as one button.
        o.editable = part == ThemePart::ComboButton;
        o.subControls = QStyle::SC_All;
        st->drawComplexControl(QStyle::CC_ComboBox, &o, &p);
        return;
    }
    default: {
        QStyleOptionButton o;
        fillState(o, s, r);
        if (part == ThemePart::BevelButton)
            o.features |= QStyleOptionButton::Flat;
        if (s.isDefault)
            o.features |= QStyleOptionButton::DefaultButton;
        // Draws the bevel alone: the option carries no text or icon, so a label is left to the
        // caller.
        st->drawControl(QStyle::CE_PushButtonBevel, &o, &p);
        return;
    }
    }
}

} // namespace

bool qt::themeAvailable()
{
    return fusion() != nullptr;
}

// Parts with a range are skipped when the track is null. The other parts ignore the track.
void drawThemePart(Surface &target, const Rect &clip, ThemePart part, const ThemeState &state, const Rect &r,
                   const ThemeTrack *track)
{
    QStyle *st = fusion();
    if (st == nullptr || target.getDepth() != 32 || r.empty())
        return;
    // The image wraps the surface's own memory without a copy, so the painter writes straight into
    // the surface. The surface must keep its buffer until the painter is gone, at the end of this
    // function.
    QImage image(target.getData(), target.getWidth(), target.getHeight(), int(target.getRowBytes()),
                 QImage::Format_RGB32);
    QPainter p(&image);
    // The clip is cut to the surface as well, so a rectangle partly outside it is drawn in part.
    p.setClipRect(qrect(clip.intersected(target.bounds())));
    switch (part) {
    case ThemePart::EditFrame: {
        QStyleOptionFrame o;
        fillState(o, state, r);
        o.lineWidth = 1;
        st->drawPrimitive(QStyle::PE_FrameLineEdit, &o, &p);
        break;
    }
    case ThemePart::FocusFrame: {
        QStyleOptionFocusRect o;
        fillState(o, state, r);
        st->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p);
        break;
    }
    case ThemePart::TabPane: {
        QStyleOptionTabWidgetFrame o;
        fillState(o, state, r);
        st->drawPrimitive(QStyle::PE_FrameTabWidget, &o, &p);
        break;
    }
    case ThemePart::Tab: {
        QStyleOptionTab o;
        fillState(o, state, r);
        // Tabs show their choice through the selected flag, which the common state does not set.
        if (state.on)
            o.state |= QStyle::State_Selected;
        // The position shapes the ends of the row: a tab that is both first and last stands alone,
        // one that is neither is in the middle.
        o.position = state.firstTab && state.lastTab ? QStyleOptionTab::OnlyOneTab
                     : state.firstTab                 ? QStyleOptionTab::Beginning
                     : state.lastTab                  ? QStyleOptionTab::End
                                                      : QStyleOptionTab::Middle;
        st->drawControl(QStyle::CE_TabBarTabShape, &o, &p);
        break;
    }
    case ThemePart::GroupBox: {
        QStyleOptionFrame o;
        fillState(o, state, r);
        o.lineWidth = 1;
        st->drawPrimitive(QStyle::PE_FrameGroupBox, &o, &p);
        break;
    }
    case ThemePart::ScrollBar:
    case ThemePart::Slider: {
        if (track == nullptr)
            break;
        // Drawn at the origin, as a widget draws itself.
        QStyleOptionSlider o;
        fillSlider(o, part, state, Rect{0, 0, r.right - r.left, r.bottom - r.top}, *track);
        p.translate(r.left, r.top);
        st->drawComplexControl(part == ThemePart::Slider ? QStyle::CC_Slider : QStyle::CC_ScrollBar, &o, &p);
        break;
    }
    case ThemePart::ProgressBar: {
        if (track == nullptr)
            break;
        QStyleOptionProgressBar o;
        fillState(o, state, r);
        o.minimum = track->minimum;
        o.maximum = std::max(track->minimum, track->maximum);
        o.progress = std::clamp(track->value, o.minimum, o.maximum);
        if (track->horizontal)
            o.state |= QStyle::State_Horizontal;
        // The groove goes first, because the contents are painted over it.
        st->drawControl(QStyle::CE_ProgressBarGroove, &o, &p);
        st->drawControl(QStyle::CE_ProgressBarContents, &o, &p);
        break;
    }
    default:
        drawButton(p, part, state, r);
        break;
    }
}

// Gives the rectangle in the same coordinates as the one passed in. A progress bar has no thumb:
// its whole rectangle answers for part 5, and any other part is refused.
bool themeTrackRect(ThemePart part, const Rect &r, const ThemeTrack &track, int which, Rect &out)
{
    QStyle *st = fusion();
    if (st == nullptr || (part != ThemePart::ScrollBar && part != ThemePart::Slider && part != ThemePart::ProgressBar))
        return false;
    if (part == ThemePart::ProgressBar) {
        out = r;
        return which == 5;
    }
    QStyleOptionSlider o;
    // A default state is enough here, since the geometry is asked for and nothing is drawn.
    fillSlider(o, part, ThemeState{}, Rect{0, 0, r.right - r.left, r.bottom - r.top}, track);
    QStyle::ComplexControl cc = part == ThemePart::Slider ? QStyle::CC_Slider : QStyle::CC_ScrollBar;
    QStyle::SubControl sc;
    if (which == 6)
        sc = part == ThemePart::Slider ? QStyle::SC_SliderHandle : QStyle::SC_ScrollBarSlider;
    else if (which == 5)
        sc = part == ThemePart::Slider ? QStyle::SC_SliderGroove : QStyle::SC_ScrollBarGroove;
    else
        return false;
    // The style answered for a control at the origin, so the result is moved back: a thumb at 40
    // in a bar whose left is 100 comes out at 140.
    out = ours(st->subControlRect(cc, &o, sc).translated(r.left, r.top));
    return true;
}

// Returns 0 for parts that are neither scroll bar nor slider, and when there is no style.
int themeTrackHit(ThemePart part, const Rect &r, const ThemeTrack &track, int x, int y)
{
    QStyle *st = fusion();
    if (st == nullptr || (part != ThemePart::ScrollBar && part != ThemePart::Slider))
        return 0;
    QStyleOptionSlider o;
    fillSlider(o, part, ThemeState{}, Rect{0, 0, r.right - r.left, r.bottom - r.top}, track);
    x -= r.left;
    y -= r.top;
    if (part == ThemePart::Slider) {
        QStyle::SubControl sc = st->hitTestComplexControl(QStyle::CC_Slider, &o, QPoint(x, y));
        if (sc == QStyle::SC_SliderHandle)
            return 6;
        // A slider has no page areas of its own, so the side of the handle decides: with the
        // handle's left edge at 40, a point at 30 gives 4 and one past the handle gives 5.
        QRect handle = st->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle);
        bool before = track.horizontal ? x < handle.left() : y < handle.top();
        return before ? 4 : 5;
    }
    switch (st->hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(x, y))) {
    case QStyle::SC_ScrollBarSubLine: return 2;
    case QStyle::SC_ScrollBarAddLine: return 3;
    case QStyle::SC_ScrollBarSubPage: return 4;
    case QStyle::SC_ScrollBarAddPage: return 5;
    default: return 6;
    }
}

} // namespace platform
