#pragma once

// Links the pictures and the translations compiled into the program's resources; call
// before using them (again does nothing).
void InitResources();
