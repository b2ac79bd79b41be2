#include "FreightFixture.h"
