/*
 * Runs a form's life. Load marks the form loaded, registers it with the runtime and runs
 * Form_Load. build makes the window and controls on first need and then lays what the program set
 * before that (caption, position, pointer) over the design. Show, ShowModal and Hide drive the
 * window; ShowModal spins a nested QEventLoop that Hide, Unload and the destructor quit. Unload
 * hands the window and controls to the runtime for later destruction and keeps the Form object,
 * whose State holds the caption, position and flags even while no window exists.
 */
#include "forms/Form.h"

#include "forms/CommandButton.h"
#include "forms/Fonts.h"
#include "forms/internal/Dispatcher.h"
#include "forms/internal/FormState.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/RuntimeState.h"

#include <QEventLoop>

#include <algorithm>
#include <optional>
#include <utility>

namespace forms {

namespace {

// The font of a form that sets none: the design's default form font.
constexpr const char* DefaultFontFamily = "MS Sans Serif";
constexpr double DefaultFontPoints = 8.25;

// Draws the focus of window's controls as after a Tab: its users work from the keyboard, so the focused
// control is marked from the moment the form is shown, not only after the first Tab.
void showFocus(QWidget* window) {
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focused = window->focusWidget())
        focused->update();
}

} // namespace

// Returns the first control flagged Cancel in creation order; when several are flagged, a close
// request uses only that first one.
CommandButton* Form::State::cancelButton() const {
    for (const auto& control : controls)
        if (auto* button = dynamic_cast<CommandButton*>(control.get()); button && button->Cancel())
            return button;
    return nullptr;
}

// A matching control of another kind gives nullptr, as does a null widget.
CommandButton* Form::State::buttonWithWidget(const QWidget* widget) const {
    if (!widget)
        return nullptr;
    for (const auto& control : controls)
        if (control->widget() == widget)
            return dynamic_cast<CommandButton*>(control.get());
    return nullptr;
}

Form::Form(const QString& name) : m_name(name), m_state(std::make_unique<State>()) {}

Form::~Form() {
    auto& runtime = RuntimeState::instance();
    // A form that was never loaded has no window or controls to tear down; the runtime only
    // forgets it.
    if (IsLoaded()) {
        std::erase(runtime.loaded, this);
        for (QEventLoop* loop : m_state->modalLoops)
            loop->quit();
        if (m_state->window)
            m_state->window->detach();
        // The window (and with it every widget) goes before the controls that refer to its widgets.
        m_state->window.reset();
        m_state->controls.clear();
    }
    runtime.forget(this);
}

void Form::Load() {
    auto& runtime = RuntimeState::instance();
    // Loading again, or after End, does nothing, so Form_Load runs once per load.
    if (IsLoaded() || runtime.ending)
        return;
    m_state->loaded = true;
    // Per-load state starts fresh: a caption or position set after this load but before the window
    // exists is recorded as pending, and the pointer returns to the default.
    m_state->captionSet = false;
    m_state->pendingLeft.reset();
    m_state->pendingTop.reset();
    m_mousePointer = 0;
    runtime.loaded.push_back(this);
    runtime.revive(this);
    // The load handler may itself unload the form; build then sees loaded as false and returns
    // nullptr.
    Dispatcher::run(nullptr, [this] { Form_Load(); });
}

FormWindow* Form::build() {
    if (!m_state->loaded)
        return nullptr;
    if (m_state->window)
        return m_state->window.get();
    m_state->window = std::make_unique<FormWindow>(this);
    m_state->window->setObjectName(m_name);
    m_state->window->setFont(designFont(DefaultFontFamily, DefaultFontPoints));
    // The program's caption is saved before createControls, because the design's setCaption call
    // runs with the window already made and would overwrite it.
    const std::optional<QString> captionSet = m_state->captionSet ? std::optional(m_state->caption) : std::nullopt;
    try {
        createControls();
    } catch (...) {
        // A form that cannot build its controls does not stay half loaded.
        Unload();
        throw;
    }
    // What the program set since the load stands over the design.
    if (captionSet)
        m_state->caption = *captionSet;
    // From here on, setCaption writes the title directly, so the flag is no longer needed.
    m_state->captionSet = false;
    m_state->window->setWindowTitle(m_state->caption);
    // std::exchange empties the pending value as it takes it. For example, setLeft(1200) after
    // Load stores pending 1200; createControls then sets left to 600, and 1200 replaces it.
    if (m_state->pendingLeft)
        m_state->left = *std::exchange(m_state->pendingLeft, std::nullopt);
    if (m_state->pendingTop)
        m_state->top = *std::exchange(m_state->pendingTop, std::nullopt);
    // With neither coordinate known, the window system places the window; with only one known, the
    // other is 0.
    if (m_state->left || m_state->top)
        m_state->window->move(toPixels(m_state->left.value_or(0)), toPixels(m_state->top.value_or(0)));
    // setMousePointer only records the value while there is no window, so the choice made before
    // the build is applied now.
    setMousePointer(m_mousePointer);
    applyWindowFlags();
    applyTabOrder();
    return m_state->window.get();
}

bool Form::isBuilt() const {
    return m_state->window != nullptr;
}

FormWindow* Form::loadForShow() {
    if (RuntimeState::instance().ending)
        return nullptr;
    Load();
    return build(); // nullptr when the load handler unloaded the form again
}

void Form::Show() {
    FormWindow* window = loadForShow();
    if (!window)
        return;
    // Modality is changed only on a hidden window, before it is shown; a shown window is just
    // presented.
    if (!window->isVisible()) {
        window->setWindowModality(Qt::NonModal);
        window->show();
    }
    present();
}

void Form::ShowModal() {
    FormWindow* window = loadForShow();
    if (!window)
        return;
    auto& runtime = RuntimeState::instance();
    // A form already waited on in a modal show is only brought to the front.
    if (window->isVisible() && !m_state->modalLoops.empty()) {
        present();
        return;
    }
    // Qt applies a change of modality only when the window is shown, so a visible modeless window
    // is hidden and reshown as application-modal.
    if (window->isVisible())
        window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    present();
    if (!IsLoaded() || !m_state->window->isVisible() || runtime.ending)
        return; // the Activate handler has closed it again

    // The loop is listed on the form so that Hide, Unload and the destructor can quit it, and in
    // the runtime alongside the nesting depth.
    QEventLoop loop;
    m_state->modalLoops.push_back(&loop);
    runtime.loops.push_back(&loop);
    ++runtime.nestedDepth;
    loop.exec(QEventLoop::DialogExec);
    --runtime.nestedDepth;
    std::erase(runtime.loops, &loop);
    std::erase(m_state->modalLoops, &loop);
    runtime.collect();
}

void Form::Hide() {
    // Hide on an unloaded form loads it first, running Form_Load, and does nothing more if that
    // handler unloads it again.
    Load();
    if (!IsLoaded())
        return;
    if (m_state->window)
        m_state->window->hide();
    // Hiding also ends every modal show waiting on this form, so ShowModal returns.
    for (QEventLoop* loop : m_state->modalLoops)
        loop->quit();
    RuntimeState::instance().forget(this);
}

void Form::Unload() {
    if (!IsLoaded())
        return;
    auto& runtime = RuntimeState::instance();
    std::erase(runtime.loaded, this);
    // loaded is cleared before the loops quit and the window goes, so IsLoaded and build report
    // the form as unloaded to any handler still running.
    m_state->loaded = false;
    for (QEventLoop* loop : m_state->modalLoops)
        loop->quit();
    runtime.forget(this);
    runtime.retire(this);
    if (m_state->window) {
        Burial burial;
        burial.window = std::move(m_state->window);
        burial.controls = std::move(m_state->controls);
        // A moved-from vector is valid but not guaranteed empty; clear makes it empty before a
        // later build adopts new controls.
        m_state->controls.clear();
        burial.window->detach();
        burial.window->hide();
        // Handlers may still run in this window's widgets: they are destroyed once none runs.
        runtime.bury(std::move(burial));
    }
    runtime.collect();
}

bool Form::IsLoaded() const {
    return m_state->loaded;
}

bool Form::Visible() const {
    return m_state->window && m_state->window->isVisible();
}

QString Form::Caption() {
    // The design's caption is known once the window is made.
    if (m_state->loaded && !m_state->captionSet)
        build();
    return m_state->caption;
}

void Form::setCaption(const QString& caption) {
    m_state->caption = caption;
    // During a load, before the window exists, the flag marks the caption as the program's so that
    // build keeps it over the design; an unloaded form only stores it.
    if (m_state->window)
        m_state->window->setWindowTitle(caption);
    else if (m_state->loaded)
        m_state->captionSet = true;
}

int Form::Left() {
    if (!build())
        return m_state->left.value_or(0);
    const int x = m_state->window->x();
    // Read back exactly what was set while the window stands there.
    if (m_state->left && toPixels(*m_state->left) == x)
        return *m_state->left;
    return toTwips(x);
}

int Form::Top() {
    if (!build())
        return m_state->top.value_or(0);
    const int y = m_state->window->y();
    if (m_state->top && toPixels(*m_state->top) == y)
        return *m_state->top;
    return toTwips(y);
}

void Form::setLeft(int twips) {
    m_state->left = twips;
    if (m_state->window)
        m_state->window->move(toPixels(twips), m_state->window->y());
    else if (m_state->loaded)
        m_state->pendingLeft = twips;
}

void Form::setTop(int twips) {
    m_state->top = twips;
    if (m_state->window)
        m_state->window->move(m_state->window->x(), toPixels(twips));
    else if (m_state->loaded)
        m_state->pendingTop = twips;
}

void Form::setMousePointer(int pointer) {
    m_mousePointer = pointer;
    if (!m_state->window)
        return;
    // Only Hourglass changes the cursor; every other value, DefaultPointer included, restores the
    // default.
    if (pointer == Hourglass)
        m_state->window->setCursor(Qt::WaitCursor);
    else
        m_state->window->unsetCursor();
}

Control& Form::controlNamed(const QString& name) {
    // The first lookup on a loaded form builds its window and all its controls.
    if (!build())
        throw FormError("form " + m_name.toStdString() + " is not loaded (asked for its control " +
                        name.toStdString() + ")");
    // The search follows creation order, so with duplicate names the first control wins.
    for (const auto& control : m_state->controls)
        if (control->Name() == name)
            return *control;
    throw FormError("form " + m_name.toStdString() + " has no control " + name.toStdString());
}

QWidget* Form::window() {
    return build();
}

void Form::Form_KeyDown(int, int) {}

void Form::Form_CloseRequest() {
    // build makes the window if needed so that the design's cancel button exists; without one, or
    // on an unloaded form, the request unloads the form.
    if (CommandButton* cancel = build() ? m_state->cancelButton() : nullptr)
        cancel->Click();
    else
        Unload();
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    m_state->clientWidth = widthTwips;
    m_state->clientHeight = heightTwips;
    if (m_state->window)
        m_state->window->setFixedSize(toPixels(widthTwips), toPixels(heightTwips));
}

void Form::setDesignedPosition(int leftTwips, int topTwips) {
    m_state->left = leftTwips;
    m_state->top = topTwips;
    if (m_state->window)
        m_state->window->move(toPixels(leftTwips), toPixels(topTwips));
}

void Form::setControlBox(bool on) {
    m_state->controlBox = on;
    applyWindowFlags();
}

void Form::setMinButton(bool on) {
    m_state->minButton = on;
    applyWindowFlags();
}

void Form::setMaxButton(bool on) {
    m_state->maxButton = on;
    applyWindowFlags();
}

void Form::setKeyPreview(bool on) {
    m_state->keyPreview = on;
}

void Form::setFormFont(const QString& family, double points) {
    m_state->font = designFont(family, points);
    // Controls that set no font of their own take this one through Qt's font propagation from the
    // window.
    if (m_state->window)
        m_state->window->setFont(*m_state->font);
}

void Form::adopt(std::unique_ptr<Control> control) {
    m_state->controls.push_back(std::move(control));
    // A control with no tab index yet gets its creation position; for example, the third control
    // adopted gets 2.
    if (m_state->controls.back()->tabIndex() < 0)
        m_state->controls.back()->m_tabIndex = static_cast<int>(m_state->controls.size()) - 1;
}

QWidget* Form::parentFor(Control* container) const {
    if (!m_state->window)
        throw FormError("form " + m_name.toStdString() + " is not loaded: its controls are created by Load");
    // With a container, its containerWidget becomes the parent, so rect is relative to it.
    return container ? container->containerWidget() : m_state->window.get();
}

void Form::applyWindowFlags() {
    if (!m_state->window)
        return;
    // Without a control box the title bar has no system menu, no close box and no minimize or maximize box.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_state->controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_state->minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_state->maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    FormWindow* window = m_state->window.get();
    // setWindowFlags hides a visible window, so the window is shown again; equal flags skip the
    // hide and reshow.
    if (window->windowFlags() != flags) {
        const bool visible = window->isVisible();
        window->setWindowFlags(flags);
        if (visible)
            window->show();
    }
}

void Form::applyTabOrder() {
    if (!m_state->window)
        return;
    const std::vector<Control*> order = controlsInTabOrder();
    // Chains neighbours in order: with A, B, C this sets A to B and B to C.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

std::vector<Control*> Form::controlsInTabOrder() const {
    std::vector<Control*> order;
    for (const auto& control : m_state->controls)
        order.push_back(control.get());
    // stable_sort keeps creation order among equal indexes; indexes 0, 2, 1 give the order first,
    // third, second.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}

void Form::present() {
    FormWindow* window = m_state->window.get();
    window->raise();
    window->activateWindow();
    // The first control in tab order that takes the focus gets it, as when the form opens.
    if (!window->focusWidget()) {
        for (Control* control : controlsInTabOrder()) {
            QWidget* widget = control->widget();
            // isVisibleTo ignores whether the window itself is shown, so the check works while the
            // window is still appearing.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window)) {
                widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    showFocus(window);
    RuntimeState::instance().makeActive(this);
}

} // namespace forms
