#pragma once

#include <QTreeView>

class KPreviewTreeViewDelegate;

// The archive tree of the pane: no header or frame, one selectable row, an overlay scroll
// bar, and rounded hover and selection backgrounds.
class KPreviewTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit KPreviewTreeView(QWidget *parent = nullptr);
    ~KPreviewTreeView() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUi();

    KPreviewTreeViewDelegate *delegate = nullptr;
    bool focused = false;
};
