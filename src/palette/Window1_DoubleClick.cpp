#include "Window1.h"

void Window1::ListBox1_DoubleClick(Listbox& /*lb*/) {}
