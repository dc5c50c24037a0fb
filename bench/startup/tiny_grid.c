/* The yardstick for start-up: a small GTK 3 program that shows one window
 * with a 10 x 10 puzzle grid drawn with cairo, started the same way as the
 * program. Nothing more: what the toolkit costs on its own. */
#include <gtk/gtk.h>

static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    (void)data;
    const int w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
    const double side = (w < h ? w : h) / 12.0;
    cairo_set_source_rgb(cr, 0.88, 0.89, 0.91);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(cr, side, side * (i + 1));
        cairo_line_to(cr, side * 11, side * (i + 1));
        cairo_move_to(cr, side * (i + 1), side);
        cairo_line_to(cr, side * (i + 1), side * 11);
    }
    cairo_stroke(cr);
    return FALSE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Сетка");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(draw), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_window_maximize(GTK_WINDOW(window));
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
