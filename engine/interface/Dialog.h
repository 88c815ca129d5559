// A draggable window that keeps itself centred in its parent window on each axis until the
// user drags it along that axis. Its layout runs when its bounds change, when it joins a
// parent and when the parent's size changes, so setting a centred dialog's bounds only
// decides its size.
#pragma once
#include "engine/interface/Window.h"

namespace Quor::Interface {

class Dialog : public Window {
public:
    explicit Dialog(Desktop* desktop);

    // ---- Virtual operations of its own, after the window's.

    // Centres the dialog in its parent window along the axes asked for.
    virtual void centre(bool horizontally, bool vertically);

    // ---- Overrides.

    // The window's, then the centring still in force.
    void layout() override;
    // A drag along an axis ends the centring along it, for good.
    void moveBy(const Vector2i& movement) override;

    // ---- The rest.

    void setCentred(bool centred) { centreHorizontally_ = centreVertically_ = centred; }
    void setCentredHorizontally(bool centred) { centreHorizontally_ = centred; }
    void setCentredVertically(bool centred) { centreVertically_ = centred; }
    bool isCentredHorizontally() const { return centreHorizontally_; }
    bool isCentredVertically() const { return centreVertically_; }

private:
    bool centreHorizontally_ = true;
    bool centreVertically_ = true;
};

} // namespace Quor::Interface
