#pragma once

#include "components/forms/TApplication.h"
#include "components/forms/TScreen.h"

// The library's global objects, created before main runs: Screen first,
// then Application, which is freed before Screen.
extern TScreen Screen;
extern TApplication Application;

// While true, creating a form of a class derived from TForm fails unless a
// stored description exists for one of its classes.
extern bool RequireDerivedFormResource;
