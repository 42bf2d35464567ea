#include "Ostrelle.h"

void Ostrelle(char* filename, char* externalPath)
{
  (void)filename;
  (void)externalPath;
}
