// Registers every implemented page type with the engine's page factory.
#pragma once

void registerAllPageTypes();
