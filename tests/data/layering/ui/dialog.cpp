// The dialog calls the loading command, which opens the dialog: a circle.
#include "ui/loading.h"
