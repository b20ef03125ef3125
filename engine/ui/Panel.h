#pragma once
// A panel of the interface: shown and hidden as a whole (its object switched on and off), and
// opened and closed through its "Open" flag, which the panel's animation reads once the
// animation layer drives it (until then the flag is all there is).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Panel : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Panel() override;
    bool Open = false;

    void Show();
    void Hide();
    bool IsShown() const;
    bool IsOpen() const { return Open; }
    // Raises `openChanged` when the flag changes.
    void SetOpen(bool open);

    Event<bool> openChanged;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Open", &Panel::Open);
        v.Method("Show", &Panel::Show);
        v.Method("Hide", &Panel::Hide);
        v.Method("OpenPanel", &Panel::OpenPanel);
        v.Method("ClosePanel", &Panel::ClosePanel);
    }

private:
    void OpenPanel() { SetOpen(true); }
    void ClosePanel() { SetOpen(false); }
};

}  // namespace engine
