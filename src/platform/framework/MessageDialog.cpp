/*
 * Hands the dialog to the desktop services and returns their answer.
 */
#include "MessageDialog.h"

#include "DesktopServices.h"

MessageDialogButton* MessageDialog::ShowModal() { return Desktop().ShowMessageDialog(*this); }
