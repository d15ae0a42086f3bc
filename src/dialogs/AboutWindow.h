#pragma once

#include "Canvas.h"
#include "IconMBS.h"
#include "Label.h"
#include "Window.h"

#include <memory>

class Graphics;

// The about box: the application's icon, its name, its version, a rights notice and thanks.
// One box however often it is asked for; closing it brings the host back to the front.
class AboutWindow : public Window {
public:
    // The open about box, or a new one.
    static AboutWindow& Instance();

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    Canvas& Canvas1() const { return ControlAs<Canvas>(QStringLiteral("Canvas1")); }
    Label& StaticText1() const { return ControlAs<Label>(QStringLiteral("StaticText1")); }
    Label& StaticText2() const { return ControlAs<Label>(QStringLiteral("StaticText2")); }
    Label& StaticText3() const { return ControlAs<Label>(QStringLiteral("StaticText3")); }
    Label& StaticText5() const { return ControlAs<Label>(QStringLiteral("StaticText5")); }

    void Canvas1_Paint(Canvas& canvas, Graphics& g);
    void StaticText2_Open(Label& label);
    void Event_Close() override;
    void Event_Open() override;

protected:
    // The application's icon, found when the box opens; null until then.
    std::unique_ptr<IconMBS> icon;
};
