#pragma once

// Links the pictures compiled into the program's resources; call once before using them.
void InitResources();
