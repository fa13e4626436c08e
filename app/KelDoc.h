// The document: the user's display, font, colour and print settings (kept in the profile)
// and the settings commands. The model itself is the one CKelControl behind g_pControl.
#pragma once

#include <QString>
#include <string>

#include "platform/core/ColorRef.h"
#include "platform/core/LogFont.h"
#include "platform/qt/Document.h"
#include "report/ReportOptions.h"

class QWidget;

class CKelDoc : public kel::Document {
public:
    CKelDoc();   // reads the settings
    ~CKelDoc() override;  // writes them, and the defaults file when there is none

    bool OnNewDocument() override;
    kel::OpenOutcome OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    // The defaults file in the program folder.
    std::string DefaultsPath() const;
    bool LoadDefaults();
    bool SaveDefaults();

    void OnEditClearAll();
    void OnUnitSI() { SwitchUnitSystem(1); }
    void OnUnitGravity() { SwitchUnitSystem(0); }
    void OnSaveDefaults();

    // The settings dialogs and what follows their OK (KelDocSettings.cpp).
    void OnSetBasicCondition();
    void OnSetLoadCondition();
    void OnSetBuildingName();
    void OnViewColor();
    void OnViewFont();
    void OnFilePrintPageSetup();

    // Section and material catalogues: edited, written and applied to the model; the
    // document is modified whenever a catalogue reached the model.
    void OnRegisterSection();
    void OnRegisterMaterial();

    // What the report holds, from the print settings.
    CReportOptions GetReportOptions() const;

    // The display switches by index, in the order below (0 m_byFigure ... 26 m_bSubLine).
    static constexpr int kSwitchCount = 27;
    unsigned char& Switch(int index);
    unsigned char Switch(int index) const;

    void ReadSettings();
    void WriteSettings() const;

    std::string m_strBanner;

    // Display switches; the first 24 are the block the graphical view copies.
    unsigned char m_byFigure;
    unsigned char m_bDirMark;
    unsigned char m_bAxialColour;
    unsigned char m_byDispValue;
    unsigned char m_byStressValue;
    unsigned char m_byElmtLoadValue;
    unsigned char m_bShowSection;
    unsigned char m_bShowEndCond;
    unsigned char m_bShowRigid;
    unsigned char m_bShowStiffRatio;
    unsigned char m_bShowMatConst;
    unsigned char m_bShowKind;
    unsigned char m_bShowLb;
    unsigned char m_bShowLk;
    unsigned char m_bShowC;
    unsigned char m_bShowMaterial;
    unsigned char m_bShowIncrease;
    unsigned char m_bShowLoss;
    unsigned char m_bShowSafety;
    unsigned char m_bShowDefAngle;
    unsigned char m_byJointLoadValue;
    unsigned char m_bShowSupport;
    unsigned char m_bShowCoord;
    unsigned char m_byNumbers;
    unsigned char m_bGrid;
    unsigned char m_bMainLine;
    unsigned char m_bSubLine;

    kel::LogFont m_lfNumber;
    kel::LogFont m_lfStress;
    kel::LogFont m_lfOutput;

    COLORREF m_crColour[18];
    COLORREF m_crUser[16];

    int m_nTopMargin;
    int m_nLeftMargin;
    int m_nLinesPerPage;
    int m_bPrintTitle;
    int m_bPrintDisp;
    int m_bPrintReact;
    int m_bPrintStress;
    int m_bPrintComb;
    int m_bPrintCheck;
    int m_bPrintInput;
    int m_bInputFirst;
    int m_bPageNo;
    std::string m_strPageFormat;
    int m_nFirstPageNo;
    int m_nPagePosX;
    int m_nPagePosY;
    int m_nPageTB;
    int m_nPageLCR;

private:
    void SwitchUnitSystem(int target);
    void RegisterSettingsCommands();
    // The parent of the document's dialogs: the main window.
    QWidget* DialogParent() const;
    void InitRegisterCommands();
};
