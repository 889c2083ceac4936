#include "MainQD.hpp"
