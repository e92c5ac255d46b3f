#pragma once
// The whole form layer in one include.
#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/folder_chooser.h"
#include "forms/form.h"
#include "forms/forms_application.h"
#include "forms/list_controls.h"
#include "forms/message_box.h"
#include "forms/panel.h"
#include "forms/text_controls.h"
