#pragma once

#include <utility>
#include <vector>

class Control;

// Sets the order in which the Tab key moves through the controls of one window: the lowest
// tab index first. Controls that take no focus are passed over by Tab as they are.
void SetTabOrder(std::vector<std::pair<Control*, int>> controlsWithTabIndex);
