// Zelvo: the axis dialog, the large graph window and the variable dialog.
#pragma once

#include "graphs/axis_form.h"
#include "graphs/large_graph.h"
#include "graphs/variable_form.h"
