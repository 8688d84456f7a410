/*
 * Builds the main window. Each control is created at its designed twip geometry and registered
 * with a StretchLayout that spreads any difference from the designed size, then wired to its
 * handler. The constructor's order matters: controls first, then the sizing and descriptions that
 * read them, then the FileIntake sharing the list, settings, dialogs and event pump, and the
 * connections last. The intake marks its jobs through the setActiveJob callback it is given, which
 * switches the window between its idle and busy looks. Escape and closing reach the active job
 * through requestStop, and an event filter picks the pointer from what the mouse is over.
 */
#include "app/mainwindow/Form1.h"

#include <utility>

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "app/mainwindow/PointerCode.h"
#include "app/mainwindow/Twips.h"
#include "app/support/CursorFile.h"
#include "app/support/SupportFiles.h"

namespace tarnwick::app {
namespace {

// The designed client area in twips. resizeEvent measures the stretch from this size, so controls
// sit at their designed places exactly when the window has it.
constexpr int kInnerWidth = 8040;
constexpr int kInnerHeight = 8640;
// What the list keeps when the window is made smaller: its header and about three rows.
constexpr int kSmallestListHeight = 1200;
// Room left on a small screen for the title bar the window manager adds, in pixels.
constexpr int kTitleBarAllowance = 40;
constexpr double kWindowPoints = 9;
constexpr double kButtonPoints = 11.25;

// setActiveJob swaps PushButton8 between these two captions.
constexpr char kStartCaption[] = "Start Removing";
constexpr char kStopCaption[] = "Stop";
constexpr char kListToolTip[] =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.";

// Arial where installed, else its metric twin, so that captions fit the designed sizes.
QFont designFont(double points) {
    const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
                               ? QStringLiteral("Arial")
                               : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

// Creates a child owned by `container` and sets its name and geometry. The caption goes through
// setText where the type has one and setTitle for group boxes. Types with neither, such as the
// combo box, progress bar and list, ignore it.
template <class Control>
Control* place(QWidget* container, const char* name, const QRect& geometry,
               const QString& caption = {}) {
    auto* control = new Control(container);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    if constexpr (requires { control->setText(caption); }) {
        control->setText(caption);
    } else if constexpr (requires { control->setTitle(caption); }) {
        control->setTitle(caption);
    }
    return control;
}

}  // namespace

Form1::Form1(Form1Environment environment)
    : m_dialogs(environment.dialogs),
      m_programFolder(std::move(environment.programFolder)),
      m_randomFraction(std::move(environment.randomFraction)),
      m_eventPump(std::move(environment.clockMs)) {
    setObjectName(QStringLiteral("Form1"));
    setFont(designFont(kWindowPoints));
    // buildControls must run first: allowResizing reads the list's height, and describeControls,
    // FileIntake and connectHandlers all use the controls it creates.
    buildControls();
    allowResizing();
    describeControls();
    // The intake reads the title through a lambda, so it gets the title current when it asks
    // rather than the empty one held now. The second lambda lets it mark its own jobs active and
    // idle.
    m_intake =
        std::make_unique<FileIntake>(m_dialogs, m_settings, *m_listView1, m_eventPump,
                                     IntakeWindow{[this] { return m_applicationTitle; },
                                                  [this](Reporter* job) { setActiveJob(job); }});
    connectHandlers();
}

void Form1::buildControls() {
    m_listView1 = place<FileListView>(this, "ListView1", twipsRect(120, 120, 7800, 2535));
    m_listView1->setToolTip(QString::fromLatin1(kListToolTip));
    // Only while idle, so mouse moves over the list never replace the busy cursor that
    // setActiveJob set.
    m_listView1->setPointerReset([this] {
        if (!isBusy()) {
            setPointer(PointerCode::kDefault);
        }
    });
    // The cursor comes from a support file in the program folder. The list takes it as optional,
    // so it works without the file too.
    m_listView1->setMovingCursor(
        loadCursorFile(supportFilePath(m_programFolder, QString::fromLatin1(kMovingCursorFile))));

    m_pushButton1 = place<QPushButton>(this, "PushButton1", twipsRect(120, 2750, 3840, 405),
                                       QStringLiteral("Add VCF Files"));
    m_pushButton5 = place<QPushButton>(this, "PushButton5", twipsRect(4080, 2750, 3840, 405),
                                       QStringLiteral("Add All VCF Files In Folder"));
    m_pushButton7 = place<QPushButton>(this, "PushButton7", twipsRect(120, 3260, 3840, 405),
                                       QStringLiteral("Clear List"));
    m_pushButton3 = place<QPushButton>(this, "PushButton3", twipsRect(4080, 3260, 3840, 405),
                                       QStringLiteral("Load Sample/Example Files"));

    m_frame1 = place<QGroupBox>(this, "Frame1", twipsRect(120, 3710, 7800, 1905),
                                QStringLiteral("Condition Options"));
    m_label1 = place<QLabel>(m_frame1, "Label1", twipsRect(240, 330, 1335, 255),
                             QStringLiteral("If file contains"));
    m_text1 = place<QLineEdit>(m_frame1, "Text1", twipsRect(1680, 300, 5895, 345));
    m_label2 =
        place<QLabel>(m_frame1, "Label2", twipsRect(240, 780, 1455, 255), QStringLiteral("Then"));
    m_combo1 = place<QComboBox>(m_frame1, "Combo1", twipsRect(1680, 720, 5295, 345));
    m_pushButton2 = place<QPushButton>(m_frame1, "PushButton2", twipsRect(7080, 720, 480, 345),
                                       QStringLiteral("?"));
    m_check1 = place<QCheckBox>(m_frame1, "Check1", twipsRect(1680, 1170, 5295, 255),
                                QStringLiteral("Keep folded vCard lines together"));
    // These checked states are defaults, which Form_Load replaces with the stored options.
    m_check1->setChecked(true);
    m_check2 = place<QCheckBox>(m_frame1, "Check2", twipsRect(1680, 1470, 2400, 255),
                                QStringLiteral("Regular expression"));
    m_check3 = place<QCheckBox>(m_frame1, "Check3", twipsRect(4200, 1470, 2400, 255),
                                QStringLiteral("Match case"));

    m_frame3 = place<QGroupBox>(this, "Frame3", twipsRect(120, 5670, 7800, 1815),
                                QStringLiteral("Save Option"));
    m_option1 = place<QRadioButton>(m_frame3, "Option1", twipsRect(240, 300, 3615, 255),
                                    QStringLiteral("Save results to this folder:"));
    m_frame4 = place<QGroupBox>(m_frame3, "Frame4", twipsRect(480, 510, 6840, 810));
    m_text2 = place<QLineEdit>(m_frame4, "Text2", twipsRect(240, 300, 5670, 345));
    m_pushButton4 = place<QPushButton>(m_frame4, "PushButton4", twipsRect(6000, 300, 600, 345),
                                       QStringLiteral("..."));
    m_option2 = place<QRadioButton>(m_frame3, "Option2", twipsRect(240, 1410, 3615, 255),
                                    QStringLiteral("Save results in folder of original file"));
    m_option1->setChecked(true);

    m_pushButton8 = place<QPushButton>(this, "PushButton8", twipsRect(120, 7610, 7800, 405),
                                       QStringLiteral("Start Removing"));
    m_progressBar1 = place<QProgressBar>(this, "ProgressBar1", twipsRect(120, 8130, 7800, 405));
    // The bar shows the fixed text "Progress Bar" instead of a percentage. showIdleLook returns to
    // this look between runs.
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->setAlignment(Qt::AlignCenter);
    m_progressBar1->setFormat(QStringLiteral("Progress Bar"));

    // findChildren searches recursively, so buttons inside the frames get the larger font too. It
    // must run after every button is created.
    const QFont buttonFont = designFont(kButtonPoints);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setFont(buttonFont);
    }
}

void Form1::describeControls() {
    const std::initializer_list<std::pair<QWidget*, const char*>> names{
        {m_listView1, "File list"},
        {m_text1, "If file contains"},
        {m_pushButton2, "Rule help"},
        {m_text2, "Output folder"},
        {m_pushButton4, "Choose output folder"},
        {m_progressBar1, "Progress"},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(QString::fromLatin1(name));
    }
    // Each label names its field, so its text is offered as the field's description.
    m_label1->setBuddy(m_text1);
    m_label2->setBuddy(m_combo1);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
    }
}

// The window opens at its designed size, or as much of it as the screen holds; it can be made
// larger, and smaller down to a few rows of the list, so that everything stays within reach on a
// small or scaled screen. The size is not remembered.
void Form1::allowResizing() {
    const QSize designed(twips(kInnerWidth), twips(kInnerHeight));
    // The width may not shrink below the design. The height may lose only what the list gives up:
    // with the list designed at 2535 twips and kept at 1200, the window can lose up to 1335 twips
    // of height.
    setMinimumSize(designed.width(),
                   designed.height() - m_listView1->height() + twips(kSmallestListHeight));
    resize(designed);
    using Share = StretchLayout::Share;
    // By how they are used here, the shares are fractions of the extra width and height: shift
    // right, added width, shift down, added height. The list takes all of both; everything below
    // it moves down by the extra height.
    m_stretch.add(m_listView1, Share{0, 1, 0, 1});
    for (QWidget* left : std::initializer_list<QWidget*>{m_pushButton1, m_pushButton7}) {
        // Left buttons grow by half the extra width. Right buttons shift by that half and grow by
        // the other half, so the two columns stay equal.
        m_stretch.add(left, Share{0, 0.5, 1, 0});
    }
    for (QWidget* right : std::initializer_list<QWidget*>{m_pushButton5, m_pushButton3}) {
        m_stretch.add(right, Share{0.5, 0.5, 1, 0});
    }
    for (QWidget* across :
         std::initializer_list<QWidget*>{m_frame1, m_frame3, m_pushButton8, m_progressBar1}) {
        m_stretch.add(across, Share{0, 1, 1, 0});
    }
    for (QWidget* field : std::initializer_list<QWidget*>{m_text1, m_combo1, m_frame4, m_text2}) {
        m_stretch.add(field, Share{0, 1, 0, 0});
    }
    for (QWidget* beside : std::initializer_list<QWidget*>{m_pushButton2, m_pushButton4}) {
        // Small buttons beside a field shift right by the whole extra width, while the field
        // beside them grows by it.
        m_stretch.add(beside, Share{1, 0, 0, 0});
    }
    // screen() can be null, in which case the designed size stands.
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(0, kTitleBarAllowance);
        // The window is shrunk to fit the screen minus room for a title bar, but never below the
        // minimum size, even if it then overflows a very small screen.
        resize(designed.boundedTo(room).expandedTo(minimumSize()));
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The difference is negative in height when the window is smaller than designed, so
    // StretchLayout then takes height away, chiefly from the list.
    m_stretch.apply(size() - QSize(twips(kInnerWidth), twips(kInnerHeight)));
}

void Form1::connectHandlers() {
    connect(m_combo1, &QComboBox::currentIndexChanged, this, &Form1::Combo1_Click);
    connect(m_text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    connect(m_text2, &QLineEdit::textChanged, this, &Form1::Text2_Change);
    connect(m_option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(m_option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    connect(m_check1, &QCheckBox::clicked, this, &Form1::Check1_Click);
    connect(m_check2, &QCheckBox::clicked, this, &Form1::Check2_Click);
    connect(m_check3, &QCheckBox::clicked, this, &Form1::Check3_Click);
    connect(m_pushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(m_pushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(m_pushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(m_pushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(m_pushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(m_pushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(m_pushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    connect(m_listView1, &FileListView::filesDropped, this, &Form1::ListView1_OLEDragDrop);
    connect(m_listView1, &FileListView::previewRequested, this, &Form1::ListView1_PreviewResult);

    // Mouse tracking makes Qt deliver moves without a held button, which the filter needs to
    // change the pointer on mere hovering.
    for (QWidget* area : std::initializer_list<QWidget*>{this, m_frame1, m_frame3, m_frame4}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void Form1::setPointer(int code) {
    m_pointer = code;
    // The code is recorded even when the hand cursor is missing, in which case a hand request
    // shows the default cursor. Setting the cursor on the window covers every child without a
    // cursor of its own.
    if (code == PointerCode::kBusy) {
        setCursor(Qt::WaitCursor);
    } else if (code == PointerCode::kHand && m_handCursor) {
        setCursor(*m_handCursor);
    } else {
        unsetCursor();
    }
}

void Form1::setActiveJob(Reporter* job) {
    m_activeJob = job;
    const bool idle = job == nullptr;
    // Disabling the frames disables everything inside them, including PushButton2 and PushButton4.
    // PushButton8 stays enabled because it serves as Stop.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_pushButton1, m_pushButton3, m_pushButton5, m_pushButton7, m_frame1, m_frame3}) {
        control->setEnabled(idle);
    }
    // The list is locked rather than disabled, so it can still be scrolled and read during a job.
    m_listView1->setLocked(!idle);
    setPointer(idle ? PointerCode::kDefault : PointerCode::kBusy);
    m_pushButton8->setText(QString::fromLatin1(idle ? kStartCaption : kStopCaption));
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only while a job runs. Otherwise the base class handles it as usual.
    if (event->key() == Qt::Key_Escape && m_activeJob != nullptr) {
        m_activeJob->requestStop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    if (m_activeJob != nullptr) {
        // The flag is set before the stop request, so it is already true when the job notices the
        // stop. The close is accepted either way.
        m_closing = true;
        m_activeJob->requestStop();
    }
    event->accept();
}

// A move that a button ignores travels on to its frame or the window; only a move over the bare
// area of a frame or the window resets the pointer.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // While busy, nothing here touches the pointer, so the busy cursor stays.
    if (event->type() == QEvent::MouseMove && !isBusy()) {
        // The cast holds because the filter is installed only on this window, its frames and its
        // buttons.
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<QPushButton*>(widget)) {
            setPointer(PointerCode::kHand);
        } else if (!widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            setPointer(PointerCode::kDefault);
        }
    }
    // The base returns false, so the event still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarnwick::app
