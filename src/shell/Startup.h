#pragma once

// The start-up steps that the framework runs once, before its event loop: the application
// object with its menu bar, then the palette as the default window.
void Startup();
