#include "Window1.h"

bool Window1::ListBox1_CellTextPaint(Listbox& /*lb*/, Graphics& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/)
{
    return false;
}

bool Window1::ListBox1_CellBackgroundPaint(Listbox& /*lb*/, Graphics& /*g*/, int /*row*/, int /*column*/)
{
    return false;
}

bool Window1::ListBox1_KeyDown(Listbox& /*lb*/, const QString& /*key*/)
{
    return false;
}
