/*
 * Creates the bar inside Instance, so each caller shares the same object.
 */
#include "MenuBar1.h"

MenuBar1& MenuBar1::Instance()
{
    static MenuBar1 bar;
    return bar;
}
