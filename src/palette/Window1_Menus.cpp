#include "Window1.h"

bool Window1::ListBox1_CellClick(Listbox& /*lb*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/)
{
    return false;
}

bool Window1::Canvas1_MouseDown(Canvas& /*canvas*/, int /*x*/, int /*y*/)
{
    RunPopup();
    return false;
}

void Window1::RunPopup() {}
