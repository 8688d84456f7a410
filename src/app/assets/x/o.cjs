/* Tarnwick's skin: a calm light theme with one accent colour. Sizes and fonts stay as the window
   designs them; the skin only paints. */

QWidget#Form1 {
    background: #eef1f5;
    color: #1f2937;
}

QDialog {
    background: #f7f9fc;
    color: #1f2937;
}

QDialogButtonBox {
    dialogbuttonbox-buttons-have-icons: 0;
}

QDialog QPushButton {
    min-width: 72px;
    min-height: 24px;
    padding: 0 12px;
}

QGroupBox {
    background: #ffffff;
    border: 1px solid #d5dbe3;
    border-radius: 6px;
    margin-top: 8px;
}

QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0 4px;
    color: #1e40af;
    background: transparent;
}

QGroupBox#Frame4 {
    background: #f7f9fc;
    border: 1px solid #e2e7ee;
    border-radius: 5px;
    margin-top: 0;
}

QGroupBox#Frame4:disabled {
    background: #f1f3f6;
}

QLabel, QRadioButton {
    background: transparent;
    color: #1f2937;
}

/* The frame's white, not transparent: the style draws the box's outline from this colour. */
QCheckBox {
    background: #ffffff;
    color: #1f2937;
}

QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #9aa7b8;
    border-radius: 7px;
    background: #ffffff;
}

QRadioButton::indicator:hover {
    border-color: #2563eb;
}

QRadioButton::indicator:checked {
    border-color: #2563eb;
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 #2563eb,
                                stop: 0.5 #2563eb, stop: 0.6 #ffffff, stop: 1 #ffffff);
}

QRadioButton:disabled, QLabel:disabled {
    color: #9aa4b2;
}

QLineEdit, QComboBox {
    background: #ffffff;
    border: 1px solid #c3cbd6;
    border-radius: 4px;
    padding: 0 6px;
    color: #111827;
    selection-background-color: #2563eb;
    selection-color: #ffffff;
}

QLineEdit:focus, QComboBox:focus {
    border: 1px solid #2563eb;
}

QLineEdit:disabled {
    background: #f1f3f6;
    color: #8a94a3;
    border-color: #dde2e9;
}

QComboBox::drop-down {
    border: none;
    width: 22px;
}

QComboBox::down-arrow {
    image: url(:/drop-down-arrow.png);
    width: 10px;
    height: 6px;
}

QComboBox QAbstractItemView {
    background: #ffffff;
    border: 1px solid #c3cbd6;
    selection-background-color: #dbe7ff;
    selection-color: #111827;
    outline: 0;
}

QPushButton {
    background: #ffffff;
    border: 1px solid #c3cbd6;
    border-radius: 5px;
    padding: 0 8px;
    color: #1f2937;
}

QPushButton:hover {
    background: #f3f6fb;
    border-color: #93a8c9;
}

QPushButton:pressed {
    background: #e4eaf3;
}

QPushButton:disabled {
    color: #9aa4b2;
    background: #f4f6f9;
    border-color: #e0e5ec;
}

QPushButton#PushButton2, QPushButton#PushButton4 {
    padding: 0;
}

QPushButton#PushButton8 {
    background: #2563eb;
    border: 1px solid #1d4ed8;
    color: #ffffff;
}

QPushButton#PushButton8:hover {
    background: #1d4ed8;
}

QPushButton#PushButton8:pressed {
    background: #1e40af;
}

/* The blue button's own border hides the usual focus frame; a dark ring shows where focus is. */
QPushButton#PushButton8:focus {
    border: 2px solid #0b1f4d;
}

QTreeWidget {
    background: #ffffff;
    alternate-background-color: #f7f9fc;
    border: 1px solid #c3cbd6;
    border-radius: 6px;
    color: #111827;
    selection-background-color: #dbe7ff;
    selection-color: #111827;
    outline: 0;
}

QTreeWidget::item {
    padding: 2px 4px;
}

QHeaderView::section {
    background: #f3f5f9;
    color: #374151;
    border: none;
    border-bottom: 1px solid #d5dbe3;
    border-right: 1px solid #d5dbe3;
    padding: 3px 6px;
}

QProgressBar {
    background: #ffffff;
    border: 1px solid #c3cbd6;
    border-radius: 5px;
    color: #1f2937;
    text-align: center;
}

QProgressBar::chunk {
    background: #93c5fd;
    border-radius: 4px;
}

QToolTip {
    background: #1f2937;
    color: #f9fafb;
    border: none;
    padding: 4px 6px;
}

QScrollBar:horizontal, QScrollBar:vertical {
    background: transparent;
    border: none;
}

QScrollBar:horizontal {
    height: 10px;
}

QScrollBar:vertical {
    width: 10px;
}

QScrollBar::handle {
    background: #c7cfda;
    border-radius: 4px;
    min-width: 24px;
    min-height: 24px;
}

QScrollBar::add-line, QScrollBar::sub-line {
    width: 0;
    height: 0;
}
