#pragma once

// Functions the vocabulary tests call that are defined outside the test files.

// x11_none_guard.cpp: compiled after Xlib's `None` macro.
bool x11NoneMacroSurvives();

// The type registration generated for the Holdem module (part of holdem_app).
void qml_register_types_Holdem();
