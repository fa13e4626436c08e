// The DXF export of the drawing: the file name asked for, the whole sheet drawn once more into
// the file at the model's scale, the screen painted again at its own.
#include <QFile>

#include "app/KelDoc.h"
#include "editor/KelView.h"
#include "editor/dxf/DxfCanvas.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/WaitCursor.h"

QString CKelView::DxfExportName(const QString& documentPath) {
    return kel::ExportFileName(documentPath, QStringLiteral(".dxf"));
}

void CKelView::OnFileSaveDxf() {
    if (!Model()) return;
    const CKelDoc* doc = GetDocument();
    const QString path =
        kel::ChooseSaveFile(this, QStringLiteral("名前を付けて保存"),
                            DxfExportName(doc ? doc->GetPathName() : QString()),
                            QStringLiteral("DXFﾌｧｲﾙ(*.dxf)"), QStringLiteral("dxf"));
    if (path.isEmpty()) return;
    bool written;
    {
        kel::WaitCursor wait;
        written = kel::ExportDrawingDxf(*this, DrawSettings(), m_measurer,
                                        QFile::encodeName(path).toStdString());
    }
    InvalidateFrame();
    if (!written)
        kel::ShowMessage(QStringLiteral("%1 に書き込めませんでした。").arg(path), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
}
