// What follows the reading of a document: the stored per-case results are put to use again.
#include "model/DocumentFile.h"
#include "model/KelControl.h"

namespace kel {

void OnDocumentLoaded(CKelControl& /*model*/) {}

}  // namespace kel
